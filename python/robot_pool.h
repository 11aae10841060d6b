#pragma once

// Identical robots read from one URDF text, lent to one thread at a time: a solve or a forward
// pass moves its robot's joints, so threads that work at once each need a robot of their own.
// A robot given back is lent again, so the file is read once per thread that ever worked at
// once, not once per call.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kinematics/urdf/urdf_robot.h"

class RobotPool {
  public:
    // A robot lent by the pool, given back when the loan ends.
    class Loan {
      public:
        Loan(RobotPool& pool, std::unique_ptr<Linkra::UrdfRobot> robot)
            : pool_(pool), robot_(std::move(robot)) {}
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan() { pool_.give_back(std::move(robot_)); }

        Linkra::UrdfRobot& robot() const { return *robot_; }

      private:
        RobotPool& pool_;
        std::unique_ptr<Linkra::UrdfRobot> robot_;
    };

    // The robot in `text`, its errors naming `source`; with `error` set and nothing lent when it
    // cannot be loaded (see valid()).
    RobotPool(std::string text, std::string source, std::vector<std::string> tips,
              std::string& error);
    RobotPool(const RobotPool&) = delete;
    RobotPool& operator=(const RobotPool&) = delete;

    bool valid() const { return first_ != nullptr; }
    // The robot read first, for what every copy has alike (names, limits); never lent.
    const Linkra::UrdfRobot& model() const { return *first_; }
    const std::string& text() const { return text_; }
    const std::string& source() const { return source_; }
    const std::vector<std::string>& tips() const { return tips_; }

    // A robot of its own for the calling thread; thread-safe.
    Loan lend();

  private:
    std::unique_ptr<Linkra::UrdfRobot> load() const;
    void give_back(std::unique_ptr<Linkra::UrdfRobot> robot);

    std::string text_;
    std::string source_;
    std::vector<std::string> tips_;
    std::unique_ptr<Linkra::UrdfRobot> first_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Linkra::UrdfRobot>> idle_;
};
