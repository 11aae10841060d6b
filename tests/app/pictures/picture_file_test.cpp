// Picture files that are wholly written or not at all, on a real file system.

#include "app/pictures/picture_file.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;

// Noise, so that the PNG is tens of kilobytes and not squeezed small.
std::vector<unsigned char> noise_picture() {
    std::vector<unsigned char> rgb(static_cast<size_t>(WIDTH) * HEIGHT * 3);
    unsigned state = 12345;
    for (unsigned char& value : rgb) {
        state = state * 1103515245u + 12345u;
        value = static_cast<unsigned char>(state >> 16);
    }
    return rgb;
}

std::string file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class PictureFileTest : public testing::Test {
  protected:
    PictureFileTest() {
        folder = fs::temp_directory_path() /
                 ("ik_demo_picture_file_" +
                  std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~PictureFileTest() override { fs::remove_all(folder); }

    fs::path folder;
    const std::vector<unsigned char> rgb = noise_picture();
};

TEST_F(PictureFileTest, SavedPictureReadsBackAndReplacesAnOlderFileWithNothingElseLeft) {
    const std::string path = (folder / "shot.png").string();
    std::ofstream(path) << "an older file";
    ASSERT_EQ(write_png_file(path, rgb.data(), WIDTH, HEIGHT), "");

    // The file holds the whole of the picture's PNG as the encoder makes it in memory.
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &png, WIDTH, HEIGHT, 3, rgb.data(), WIDTH * 3);
    ASSERT_GT(png.size(), 4096u) << "noise does not compress";
    EXPECT_TRUE(file_text(path) == png);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"shot.png"});
}

// Where a picture cannot go: the checks before drawing name the reason, and a write there
// fails with the same reason and leaves nothing behind.
TEST_F(PictureFileTest, TargetsThatCannotTakeAPictureAreNamedBeforeAndAfterWriting) {
    fs::create_directory(folder / "a folder");
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {
        {(folder / "no such folder" / "shot.png").string(), "No such file or directory"},
        // A write there gets as far as the rename, which fails.
        {(folder / "a folder").string(), "not a regular file"},
#ifndef _WIN32
        {"/dev/full", "not a regular file"},
#endif
    };
    for (const auto& target : cases) {
        EXPECT_EQ(picture_target_problem(target.path), target.problem) << target.path;
    }
    EXPECT_EQ(write_png_file(cases[0].path, rgb.data(), WIDTH, HEIGHT), cases[0].problem);
    EXPECT_NE(write_png_file(cases[1].path, rgb.data(), WIDTH, HEIGHT), "");
    EXPECT_TRUE(fs::is_directory(cases[1].path));
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"a folder"});
    EXPECT_TRUE(fs::is_empty(folder / "a folder"));
    EXPECT_EQ(picture_target_problem((folder / "new.png").string()), "");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"a folder"}) << "the check leaves no file";
}

#ifndef _WIN32
// A file-size limit below the picture's size, set in a child process of its own: the write
// fails with the system's reason, no partial file is left and an older file stays as it was.
TEST_F(PictureFileTest, FileSizeLimitFailsTheWriteAndKeepsTheOlderFile) {
    const std::string path = (folder / "shot.png").string();
    std::ofstream(path) << "an older file";
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = write_png_file(path, rgb.data(), WIDTH, HEIGHT);
        const bool sent =
            write(channel[1], error.data(), error.size()) == static_cast<ssize_t>(error.size());
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::string error;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        error.append(buffer, static_cast<size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(file_text(path), "an older file");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"shot.png"});
}
#endif

TEST_F(PictureFileTest, UnusedFileNameNumbersTheNameUntilItIsFree) {
    const std::string path = (folder / "ik_demo-1.png").string();
    EXPECT_EQ(unused_file_name(path), path);
    std::ofstream(path) << "taken";
    EXPECT_EQ(unused_file_name(path), (folder / "ik_demo-1-2.png").string());
    std::ofstream(folder / "ik_demo-1-2.png") << "taken";
    EXPECT_EQ(unused_file_name(path), (folder / "ik_demo-1-3.png").string());
}

}  // namespace
