/*
 * Ends each frame of the window: it records into the watch the frame's time, the drawn effector's
 * distance from its goal and the iterations run, draws the panel while it shows, and then saves a
 * picture if one was requested.
 */
#include <cstdio>

#include "app/demo_arm.h"
#include "app/my_frame.h"
#include "app/panel.h"
#include "app/panel_sections.h"
#include "app/solving.h"
#include "app/window_picture.h"
#include "kinematics/jacobian_summary.h"

void MyFrame::finish_frame() {
    const double* history = limiter_ != nullptr ? limiter_->history() : nullptr;
    // Without a limiter, or with a negative first history entry, a frame is taken as 1/60 s.
    const double frame_seconds = history != nullptr && history[0] >= 0 ? history[0] : 1.0 / 60;
    const float distance = length(demo_effector->world_position_displayed() - demo_effector->goal);
    watch_.record(frame_seconds, distance, demo_effector->goal, take_iterations_run());

    if (panel_shown_) {
        // The status also goes to standard output whenever it changes while the panel shows.
        if (!status_printed_ || watch_.status() != printed_status_) {
            std::printf("Solver: %s\n", status_text(watch_.status()));
            std::fflush(stdout);
            printed_status_ = watch_.status();
            status_printed_ = true;
        }
        const Linkra::JacobianSummary jacobian = Linkra::summarize_jacobian(*demo_skeleton);
        panel_->draw(input_state(), width(), height(),
                     PanelView{watch_, jacobian, *demo_skeleton, limiter_, demo_paused,
                               demo_skeleton->solver_settings});
    } else {
        // While the panel is hidden this stays false, so the next time the panel shows the status
        // prints again even if it is unchanged.
        status_printed_ = false;
    }

    if (!picture_path_.empty()) {
        save_requested_picture();
    }
}

void MyFrame::save_requested_picture() {
    picture_saved_ = save_window_picture(picture_path_, width(), height());
    if (picture_saved_) {
        std::printf("Saved the window's picture to %s\n", absolute_path(picture_path_).c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "Could not save the window's picture to %s\n", picture_path_.c_str());
    }
    // The path is cleared whether or not the save succeeded, so one request saves at most once.
    picture_path_.clear();
}
