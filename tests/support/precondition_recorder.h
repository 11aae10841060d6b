#pragma once

#include <string>
#include <vector>

// Records the formatted message of every failed precondition check while it exists.
class PreconditionRecorder {
  public:
    PreconditionRecorder();
    ~PreconditionRecorder();
    PreconditionRecorder(const PreconditionRecorder&) = delete;
    PreconditionRecorder& operator=(const PreconditionRecorder&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

  private:
    static void record(const char* message, void* recorder);

    std::vector<std::string> messages_;
};
