/*
 * Lays out the panel's sections as free functions, each called inside the panel's window, and each
 * returning at once when its collapsing header is closed. The solver and frame sections plot
 * histories through plot, whose scale comes from plot_top. The method section writes the chosen
 * method and slider values straight into the settings it is given, and starts or stops the race.
 * It draws the race's legend and its several-line plot by hand with the window's draw list. The
 * joints section folds each hinge angle with shown_degrees.
 */
#include "app/panel/panel_sections.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/cli/controls.h"
#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solve_step.h"
#include "app/solving/solver_race.h"
#include "app/solving/status_line.h"

using IkMath::Vec3;

namespace {

// Narrow enough that the panel leaves the arm at its start wholly in view at 1024 x 768.
const ImVec2 PLOT_SIZE(200, 50);
// Pushed for both method sliders, so that their labels fit beside them.
constexpr float SLIDER_WIDTH = 110;

// Green when reached, yellow while moving, red when the goal cannot be reached; any other value
// falls through to white.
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

// From zero at the bottom to plot_top at the top, which the overlay names.
void plot(const char* label, const std::vector<float>& values) {
    // An empty history gives largest 0, which plot_top lifts to the reached distance.
    const float largest = values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
    const float top = plot_top(largest);
    char scale[32];
    std::snprintf(scale, sizeof scale, "0 to %g", static_cast<double>(top));
    // Scale bounds 0 and top fix the axis instead of letting ImGui fit it to the data, so the
    // overlay names the range actually drawn.
    ImGui::PlotLines(label, values.data(), static_cast<int>(values.size()), 0, scale, 0, top,
                     PLOT_SIZE);
}

// The colour of a method's arm: cyan for the selected one, drawn as always, the race's colour
// for the ghosts.
ImVec4 arm_colour(Linkra::SolverMethod method, Linkra::SolverMethod selected) {
    const Vec3 c = method == selected ? Vec3(0, 1, 1) : race_colour(method);
    return ImVec4(c(0), c(1), c(2), 1);
}

// Each method's name in its arm's colour with its distance to the goal and the arm drawn
// before it in the same pose, which its own covers, then one plot of the last seconds of every
// method's distance, each line in its colour, on a common scale.
void race_legend_and_plot(const SolverRace& race, Linkra::SolverMethod selected) {
    const std::vector<RaceRow> rows =
        race_rows(race, selected, *demo_skeleton, demo_shown_arm.effectors());
    for (const RaceRow& row : rows) {
        char covers[48] = "";
        // same_pose_as is an index into rows, negative when the row shares its pose with no other.
        if (row.same_pose_as >= 0) {
            std::snprintf(covers, sizeof covers, " over %s",
                          Linkra::method_name(rows[row.same_pose_as].method));
        }
        ImGui::TextColored(arm_colour(row.method, selected), "%-13s %-7s %.4f%s",
                           Linkra::method_name(row.method), row.drawn ? "(drawn)" : "(ghost)",
                           static_cast<double>(row.distance), covers);
    }
    // The selected method's line is the history of the arm drawn for it, as its row is.
    const auto plotted = [&race, selected](const RaceArm& arm) -> const std::vector<float>& {
        return arm.method == selected ? race.drawn_distances() : arm.distances;
    };
    // One largest over every line gives all of them a common scale.
    float largest = 0;
    for (const RaceArm& arm : race.arms()) {
        for (float d : plotted(arm)) {
            largest = std::max(largest, d);
        }
    }
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 size(PLOT_SIZE.x, 80);
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    draw_list->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y),
                             ImGui::GetColorU32(ImGuiCol_FrameBg));
    const float top = plot_top(largest);
    // Two pixels less than the height keep both zero and top one pixel inside the frame: zero
    // lands at origin.y + 79 and top at origin.y + 1. For example, top 0.5 gives 78 / 0.5 = 156
    // pixels per unit.
    const float scale = (size.y - 2) / top;
    // kPlotFrames samples span the full width; a shorter history fills only the left part.
    const float step = size.x / (kPlotFrames - 1);
    for (const RaceArm& arm : race.arms()) {
        // Precondition: no history is longer than kPlotFrames, the size of this array.
        ImVec2 points[kPlotFrames];
        const std::vector<float>& distances = plotted(arm);
        const int count = static_cast<int>(distances.size());
        for (int i = 0; i < count; ++i) {
            points[i] = ImVec2(origin.x + step * static_cast<float>(i),
                               origin.y + size.y - 1 - scale * distances[i]);
        }
        draw_list->AddPolyline(points, count, ImGui::GetColorU32(arm_colour(arm.method, selected)),
                               0, 1.5f);
    }
    // The draw list does not move the cursor, so Dummy reserves the painted area and the label
    // sits beside it.
    ImGui::Dummy(size);
    ImGui::SameLine();
    ImGui::Text("distance\n0 to %g", static_cast<double>(top));
}

}  // namespace

float shown_degrees(float degrees) {
    // fmod keeps the sign of degrees, so turned lies in (-360, 360). For example, 190 gives -170,
    // -180 gives 180 and 540 gives 180.
    const float turned = std::fmod(degrees, 360.0f);
    if (turned > 180) {
        return turned - 360;
    }
    return turned <= -180 ? turned + 360 : turned;
}

float plot_top(float largest) {
    const float least = kReachedDistance;
    // Written negated so that a NaN largest also takes the least top.
    if (!(largest > least)) {
        return least;
    }
    // For example, largest 0.37 gives power 0.1; 0.37 is above 0.2 but within 0.5, so the top is
    // 0.5. For 0.9 none of the steps fits, and the top is 1.
    const float power = std::pow(10.0f, std::floor(std::log10(largest)));
    for (const float step : {1.0f, 2.0f, 5.0f}) {
        if (largest <= step * power) {
            return step * power;
        }
    }
    return 10 * power;
}

void panel_controls_section() {
    // Starts closed, unlike the solver and method sections.
    if (!ImGui::CollapsingHeader("Controls")) {
        return;
    }
    if (ImGui::BeginTable("controls", 2)) {
        // Two columns: each control's input and its effect.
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

void panel_solver_section(const SolverWatch& watch, DemoSolving& solving, const LoadedArm* arm) {
    if (!ImGui::CollapsingHeader("Solver", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    ImGui::Text("Status:");
    ImGui::SameLine();
    // While paused, the keys that resume or step replace the status line, in the default colour.
    if (solving.control.paused()) {
        ImGui::TextUnformatted("paused (Space resumes, S steps)");
    } else {
        ImGui::TextColored(status_colour(watch.status()), "%s",
                           status_line(watch, solving.control.paused(), solving.workspace).c_str());
    }
    if (arm != nullptr) {
        panel_pose_error_lines(*arm);
    } else {
        ImGui::Text("Distance to goal: %.4f", static_cast<double>(watch.distance()));
    }
    ImGui::Text("Iterations this frame: %d", watch.iterations());
    plot("distance", watch.distances());
}

void panel_jacobian_section(const Linkra::JacobianSummary& jacobian) {
    if (!ImGui::CollapsingHeader("Jacobian")) {
        return;
    }
    ImGui::TextUnformatted("Singular values:");
    for (float sigma : jacobian.singular_values) {
        ImGui::SameLine();
        ImGui::Text("%.4f", static_cast<double>(sigma));
    }
    ImGui::Text("Rank: %d of %zu", jacobian.rank, jacobian.singular_values.size());
}

void panel_joints_section(const Linkra::Skeleton& skeleton) {
    if (!ImGui::CollapsingHeader("Joints")) {
        return;
    }
    int number = 1;
    for (const auto& joint : skeleton.joints) {
        ImGui::Text("Hinge %d: %.2f degrees", number++,
                    static_cast<double>(shown_degrees(joint->dof_x.displayed)));
    }
}

void panel_timing_section(const SolverWatch& watch, const Zeph::FrameRateLimiter* limiter) {
    if (!ImGui::CollapsingHeader("Frames")) {
        return;
    }
    // The mean over the frames the limiter's history holds so far.
    double sum = 0;
    int frames = 0;
    // With no limiter the loop never runs, frames stays 0 and the fallback text shows. Negative
    // entries are left out of both sum and count.
    for (int i = 0; limiter != nullptr && i < limiter->length(); ++i) {
        if (limiter->history()[i] >= 0) {
            sum += limiter->history()[i];
            ++frames;
        }
    }
    if (frames > 0 && sum > 0) {
        // sum is in seconds: for example, 60 entries summing to 1.0 show 16.67 ms and 60.0 per
        // second.
        ImGui::Text("Frame time: %.2f ms (%.1f per second)", 1000 * sum / frames, frames / sum);
    } else {
        ImGui::TextUnformatted("Frame time: not measured yet");
    }
    plot("frame ms", watch.frame_milliseconds());
}

void panel_method_section(Linkra::SolverSettings& settings, DemoSolving& solving) {
    if (!ImGui::CollapsingHeader("Method", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    for (int i = 0; i < Linkra::kSolverMethodCount; ++i) {
        const Linkra::SolverMethod method = Linkra::kSolverMethods[i];
        char label[32];
        std::snprintf(label, sizeof label, "%d %s", i + 1, Linkra::method_name(method));
        // Three to a row, or fewer where the panel's scroll bar leaves too little room.
        const ImGuiStyle& style = ImGui::GetStyle();
        // Where this button would end if it joined the line: the previous item's right edge, the
        // spacing, the radio circle (frame height), its inner spacing and the label's width.
        const float button_end = ImGui::GetItemRectMax().x + style.ItemSpacing.x +
                                 ImGui::GetFrameHeight() + style.ItemInnerSpacing.x +
                                 ImGui::CalcTextSize(label).x;
        const float line_end = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        // Every third method starts a new row. The others join the line only if they fit, so a
        // narrow panel wraps them earlier.
        if (i % 3 != 0 && button_end <= line_end) {
            ImGui::SameLine();
        }
        if (ImGui::RadioButton(label, settings.method == method)) {
            settings.method = method;
        }
    }
    // A value typed after Ctrl + click is held to the slider's range too.
    constexpr ImGuiSliderFlags flags = ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_AlwaysClamp;
    ImGui::PushItemWidth(SLIDER_WIDTH);
    ImGui::SliderFloat("damping (dls)", &settings.damping, kDampingRange.least, kDampingRange.most,
                       "%.3f", flags);
    ImGui::SliderFloat("tolerance (truncated)", &settings.truncation_tolerance,
                       kTruncationToleranceRange.least, kTruncationToleranceRange.most, "%.4f",
                       flags);
    ImGui::PopItemWidth();

    // The checkbox mirrors whether a race exists, so toggling it starts or stops one instead of
    // keeping a separate flag.
    bool racing = solving.race.get() != nullptr;
    if (ImGui::Checkbox("Race: every method on its own arm", &racing)) {
        if (racing) {
            solving.race.start();
        } else {
            solving.race.stop();
        }
    }
    // Reads race.get() again after the checkbox, so the legend follows this frame's toggle.
    if (solving.race.get() != nullptr) {
        race_legend_and_plot(*solving.race.get(), settings.method);
    }
}
