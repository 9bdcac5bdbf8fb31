// The program in a real window on a virtual X server, driven by real key events: a tap of
// Escape shorter than a frame (xdotool's taps without delay) pauses Sumos, a second resumes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

bool onPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process; env entries "NAME=value" are set in it, "NAME=" removes NAME. Its standard
// error goes to errFile when one is named.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int keepFd = -1,
            const std::string& errFile = {}) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) {
    size_t eq = e.find('=');
    std::string name = e.substr(0, eq), value = e.substr(eq + 1);
    value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
  }
  int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(errFile.empty() ? null : ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd) ::close(fd);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

// A virtual X server on a free display, gone with the test.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                 {}, fds[1]);
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;  // ends when the server is up, or dies
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& name() const { return name_; }  // empty when it could not start

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Waits (bounded) for a file the program writes.
bool appears(const fs::path& p, pid_t program) {
  for (int i = 0; i < 1200; ++i) {
    if (fs::exists(p)) return true;
    if (::waitpid(program, nullptr, WNOHANG) == program) return fs::exists(p);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The mean brightness (0-1) of a picture; the pause panel dims the whole match behind it.
double brightness(const fs::path& p) {
  SDL_Surface* loaded = IMG_Load(p.string().c_str());
  if (!loaded) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return -1;
  double sum = 0;
  const auto* px = static_cast<const Uint8*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint8* q = px + y * s->pitch + x * 4;
      sum += (0.3 * q[0] + 0.59 * q[1] + 0.11 * q[2]) / 255.0;
    }
  double mean = sum / (double(s->w) * s->h);
  SDL_FreeSurface(s);
  return mean;
}

TEST(WindowTest, EscapeTappedFasterThanAFramePausesSumosAndASecondTapResumes) {
  for (const char* program : {"Xvfb", "xdotool"})
    ASSERT_TRUE(onPath(program)) << program << " is missing: ./test installs it (scripts/install-deps)";
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb could not start here";
  fixtures::TempDir dir;
  const fs::path running = dir.path() / "running.png", paused = dir.path() / "paused.png",
                 resumed = dir.path() / "resumed.png";
  const std::string at = ":" + dir.str() + "/";
  pid_t game = spawn({PARTYGAME_EXE, "--data-dir", dir.str(), "--seed", "3", "--game", "Sumos", "--players", "2",
                      "--shot", "5" + at + "running.png", "--shot", "8" + at + "paused.png", "--shot",
                      "11" + at + "resumed.png", "--until", "12"},
                     {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                      "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(game, 0);
  const std::string tap = "DISPLAY=" + display.name() + " xdotool key --delay 0 Escape";
  bool sawRunning = appears(running, game);
  if (sawRunning) {
    EXPECT_EQ(std::system(tap.c_str()), 0);
  }
  bool sawPaused = sawRunning && appears(paused, game);
  if (sawPaused) {
    EXPECT_EQ(std::system(tap.c_str()), 0);
  }
  int status = 0;
  ::waitpid(game, &status, 0);
  ASSERT_TRUE(sawRunning && sawPaused && fs::exists(resumed)) << "the program stopped early, status " << status;
  const double before = brightness(running), during = brightness(paused), after = brightness(resumed);
  ASSERT_GT(before, 0);
  EXPECT_LT(during, before * 0.75) << "the first tap did not pause";
  EXPECT_GT(after, before * 0.85) << "the second tap did not resume";
}

// A display whose OpenGL cannot be made (Mesa's drivers looked for in an empty folder): the
// program names the missing library and exits 1 rather than open a window that stays black.
TEST(WindowTest, WithoutOpenGLTheProgramNamesTheMissingLibraryAndExits1) {
  ASSERT_TRUE(onPath("Xvfb")) << "Xvfb is missing: ./test installs it (scripts/install-deps)";
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb could not start here";
  fixtures::TempDir dir;
  const fs::path empty = dir.path() / "empty", err = dir.path() / "err.txt";
  fs::create_directories(empty);
  pid_t game = spawn({PARTYGAME_EXE, "--data-dir", dir.str(), "--game", "Demo", "--until", "2"},
                     {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                      "LIBGL_DRIVERS_PATH=" + empty.string(), "ASAN_OPTIONS=detect_leaks=0"},
                     -1, err.string());
  ASSERT_GT(game, 0);
  int status = 0;
  ::waitpid(game, &status, 0);
  std::ifstream in(err);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << "\n" << text;
  EXPECT_NE(text.find("no OpenGL context can be made"), std::string::npos) << text;
  EXPECT_NE(text.find("swrast_dri.so, Mesa's llvmpipe (Debian libgl1-mesa-dri) is missing"), std::string::npos) << text;
}

}  // namespace
