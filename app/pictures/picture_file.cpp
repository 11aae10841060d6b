#include "app/pictures/picture_file.h"

#include <fcntl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr int BINARY = O_BINARY;
#else
constexpr int BINARY = 0;
#endif

std::string system_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A file of its own in the target's folder, removed again unless it took the target's name.
class PartialFile {
  public:
    explicit PartialFile(const fs::path& target) {
        // O_EXCL: another writer's partial file is never shared; the next name is tried.
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            path_ = target;
            path_ += ".partial-" + std::to_string(attempt);
            descriptor_ = open(path_.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | BINARY, 0666);
            error_ = descriptor_ < 0 ? errno : 0;
            if (error_ != EEXIST) {
                break;
            }
        }
        created_ = descriptor_ >= 0;
    }
    ~PartialFile() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
        if (created_ && !renamed_) {
            std::error_code ignored;
            fs::remove(path_, ignored);
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // The error number of the last step that failed, 0 while none has.
    int error() const { return error_; }

    bool write(const std::vector<unsigned char>& bytes) {
        size_t done = 0;
        while (error_ == 0 && done < bytes.size()) {
            // A short write is followed by another, whose failure then names the reason.
            const unsigned chunk =
                static_cast<unsigned>(std::min<size_t>(bytes.size() - done, 1 << 20));
            const auto written = ::write(descriptor_, bytes.data() + done, chunk);
            if (written < 0) {
                error_ = errno;
            } else {
                done += static_cast<size_t>(written);
            }
        }
        return error_ == 0;
    }

    // Closes the file (where delayed write errors show) and gives it the target's name.
    std::string finish(const fs::path& target) {
        const int closed = close(descriptor_);
        descriptor_ = -1;
        if (closed != 0) {
            error_ = errno;
            return system_text(error_);
        }
        std::error_code renamed;
        fs::rename(path_, target, renamed);
        renamed_ = !renamed;
        return renamed_ ? "" : renamed.message();
    }

  private:
    fs::path path_;
    int descriptor_ = -1;
    int error_ = 0;
    bool created_ = false;
    bool renamed_ = false;
};

void append_bytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// A file-size limit would otherwise end the program in the middle of a write; ignored, it
// makes the write fail (EFBIG) and is reported like a full disk.
void let_file_size_limit_fail_writes() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace

std::string picture_target_problem(const std::string& path) {
    std::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return "not a regular file";
    }
    const PartialFile probe(path);
    return probe.error() != 0 ? system_text(probe.error()) : "";
}

std::string write_png_file(const std::string& path, const unsigned char* rgb, int width,
                           int height) {
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(append_bytes, &png, width, height, 3, rgb, width * 3) == 0) {
        return "the picture could not be encoded";
    }
    let_file_size_limit_fail_writes();
    PartialFile file(path);
    if (file.error() != 0 || !file.write(png)) {
        return system_text(file.error());
    }
    return file.finish(path);
}

std::string unused_file_name(const std::string& path) {
    const fs::path given(path);
    std::string name = path;
    for (int number = 2; fs::exists(name); ++number) {
        fs::path numbered = given;
        numbered.replace_filename(given.stem().string() + "-" + std::to_string(number) +
                                  given.extension().string());
        name = numbered.string();
    }
    return name;
}
