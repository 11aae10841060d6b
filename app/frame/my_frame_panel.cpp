#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/cli/command_line.h"
#include "app/frame/my_frame.h"
#include "app/panel/panel.h"
#include "app/panel/panel_sections.h"
#include "app/pictures/picture_file.h"
#include "app/pictures/window_picture.h"
#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solve_step.h"
#include "app/solving/solving.h"
#include "app/solving/status_line.h"
#include "kinematics/jacobian_summary.h"
#include "render/objects.h"

double MyFrame::last_frame_seconds() const {
    const double* history = limiter_ != nullptr ? limiter_->history() : nullptr;
    return history != nullptr && history[0] >= 0 ? history[0] : 1.0 / 60;
}

void MyFrame::begin_panel_frame() {
    if (panel_shown_) {
        panel_->begin_frame(input_state(), width(), height(), last_frame_seconds());
    }
}

void MyFrame::finish_frame() {
    const double frame_seconds = last_frame_seconds();
    // A turned goal counts as much as a moved one: the status is "reached" only once the tool
    // is on its goal's position and orientation.
    const float distance = farthest_goal_error(demo_shown_arm.effectors());
    // The judged tip's goal: a move of the goal the status speaks of starts its judgement afresh.
    watch_.record(frame_seconds, distance,
                  demo_shown_arm.effectors()[farthest_goal_tip(demo_shown_arm.effectors())]->goal,
                  solving_.control.take_iterations_run());

    if (panel_shown_) {
        // The status also goes to standard output whenever it changes while the panel shows;
        // hiding and showing the panel is no change.
        if (const char* word = status_word(watch_, solving_.control.paused());
            printed_status_ != word) {
            std::printf("Solver: %s\n",
                        status_line(watch_, solving_.control.paused(), solving_.workspace).c_str());
            std::fflush(stdout);
            printed_status_ = word;
        }
        const Linkra::JacobianSummary jacobian = Linkra::summarize_jacobian(*demo_skeleton);
        panel_->draw(PanelView{watch_, jacobian, *demo_skeleton, limiter_, solving_,
                               demo_skeleton->solver_settings, demo_shown_arm.loaded()});
        // Once the panel no longer refers to the shown arm, a file asked for replaces it, or the
        // shown robot stands along another axis.
        std::optional<std::string> error;
        if (const std::optional<std::string> path = panel_->take_load_request()) {
            error = path->empty() ? "no file named" : solving_.load_arm(*path, {});
            if (error->empty()) {
                // As with --arm, whatever method the demo arm had.
                demo_skeleton->solver_settings.method = kArmMethod;
            }
        } else if (const std::optional<UpAxis> up = panel_->take_up_request()) {
            // Copies: the load deletes the arm they belong to.
            const LoadedArm& arm = *demo_shown_arm.loaded();
            error =
                solving_.load_arm(std::string(arm.path), std::vector<std::string>(arm.tips), *up);
        }
        if (error.has_value()) {
            panel_->show_load_result(*error);
            if (error->empty()) {
                watch_.restart();
                workspace_cloud_.reset();
                frame_view();
            } else {
                std::fprintf(stderr, "ik_demo: %s\n", error->c_str());
            }
        }
    }

    if (!picture_path_.empty()) {
        picture_saved_ = save_picture(picture_path_);
        picture_path_.clear();
    }
    // Presses within one frame share its time: the later pictures get numbered names.
    for (; pictures_pressed_ > 0; --pictures_pressed_) {
        save_picture(unused_file_name(picture_file_name_now()));
    }
}

bool MyFrame::save_picture(const std::string& path) {
    const std::string absolute = absolute_path(path);
    const std::string problem = save_window_picture(absolute, width(), height());
    if (!problem.empty()) {
        std::fprintf(stderr, "ik_demo: could not save the window's picture to %s: %s\n",
                     absolute.c_str(), problem.c_str());
        return false;
    }
    std::printf("Saved the window's picture to %s\n", absolute.c_str());
    std::fflush(stdout);
#ifdef __EMSCRIPTEN__
    // The file is in the page's memory: the browser downloads it (page.js).
    emscripten_run_script(("downloadFile('" + absolute + "')").c_str());
#endif
    return true;
}
