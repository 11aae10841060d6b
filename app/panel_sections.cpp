/*
 * Draws the side panel's collapsible sections with Dear ImGui, each open by default and each
 * returning at once when its header is collapsed. The sections are a two-column table of the
 * demo's controls, the solver's status, distance and iteration count with a plot of its distances,
 * the Jacobian's singular values and rank, each hinge's shown angle, and the mean frame time taken
 * from a frame-rate limiter's history.
 */
#include "app/panel_sections.h"

#include <imgui.h>

#include "app/controls.h"

namespace {

const ImVec2 PLOT_SIZE(260, 50);

// Green when the goal is reached, yellow while moving, red when it cannot be reached, and white
// for any other value a cast could produce.
ImVec4 status_colour(SolverStatus status) {
    switch (status) {
        case SolverStatus::REACHED:
            return ImVec4(0.3f, 1, 0.3f, 1);
        case SolverStatus::MOVING:
            return ImVec4(1, 1, 0.3f, 1);
        case SolverStatus::CANNOT_REACH:
            return ImVec4(1, 0.35f, 0.3f, 1);
    }
    return ImVec4(1, 1, 1, 1);
}

// FLT_MAX as both scale limits lets ImGui fit the vertical range to the values themselves; an
// empty vector plots nothing.
void plot(const char* label, const std::vector<float>& values) {
    ImGui::PlotLines(label, values.data(), static_cast<int>(values.size()), 0, nullptr, 0, FLT_MAX,
                     PLOT_SIZE);
}

}  // namespace

void panel_controls_section() {
    if (!ImGui::CollapsingHeader("Controls", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    if (ImGui::BeginTable("controls", 2)) {
        for (const Control& control : demo_controls()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(control.input);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(control.effect);
        }
        ImGui::EndTable();
    }
}

void panel_solver_section(const SolverWatch& watch, bool paused) {
    if (!ImGui::CollapsingHeader("Solver", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    ImGui::Text("Status:");
    ImGui::SameLine();
    ImGui::TextColored(status_colour(watch.status()), "%s", status_text(watch.status()));
    if (paused) {
        ImGui::SameLine();
        ImGui::TextUnformatted("(paused: Space resumes, S steps)");
    }
    ImGui::Text("Distance to goal: %.4f", static_cast<double>(watch.distance()));
    ImGui::Text("Iterations this frame: %d", watch.iterations());
    plot("distance", watch.distances());
}

void panel_jacobian_section(const JacobianSummary& jacobian) {
    if (!ImGui::CollapsingHeader("Jacobian", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    ImGui::TextUnformatted("Singular values:");
    // Each value goes on the label's line, so the label and all the values read as one row.
    for (float sigma : jacobian.singular_values) {
        ImGui::SameLine();
        ImGui::Text("%.4f", static_cast<double>(sigma));
    }
    ImGui::Text("Rank: %d of %zu", jacobian.rank, jacobian.singular_values.size());
}

void panel_joints_section(const Linkra::Skeleton& skeleton) {
    if (!ImGui::CollapsingHeader("Joints", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    // Hinges are numbered from 1 in the skeleton's joint order, and each shows only its x degree
    // of freedom.
    int number = 1;
    for (const auto& joint : skeleton.joints) {
        ImGui::Text("Hinge %d: %.2f degrees", number++,
                    static_cast<double>(joint->dof_x.displayed));
    }
}

void panel_timing_section(const SolverWatch& watch, const Zeph::FrameRateLimiter* limiter) {
    if (!ImGui::CollapsingHeader("Frames", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    // The mean over the frames the limiter's history holds so far.
    double sum = 0;
    int frames = 0;
    // Negative entries are neither summed nor counted; a null limiter leaves frames at 0, so the
    // text reports that nothing has been measured yet.
    for (int i = 0; limiter != nullptr && i < limiter->length(); ++i) {
        if (limiter->history()[i] >= 0) {
            sum += limiter->history()[i];
            ++frames;
        }
    }
    // The entries are seconds, so three entries of 0.016 give 1000 * 0.048 / 3 = 16.00 ms and 3 /
    // 0.048 = 62.5 per second.
    if (frames > 0 && sum > 0) {
        ImGui::Text("Frame time: %.2f ms (%.1f per second)", 1000 * sum / frames, frames / sum);
    } else {
        ImGui::TextUnformatted("Frame time: not measured yet");
    }
    // The plot shows the watch's own frame-time series, not the limiter's history.
    plot("frame ms", watch.frame_milliseconds());
}
