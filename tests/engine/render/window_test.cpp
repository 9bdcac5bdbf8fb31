// The desktop window on SDL's dummy display: frames, F3, closing, resizing, shots while it
// is open, no sound device, no display; and the program's window and --shot paths.
#include <gtest/gtest.h>

#include "engine/services/device.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/options.h"
#include "app/runner.h"
#include "engine/media/audio.h"
#include "engine/render/input_bridge.h"
#include "engine/ui/key_binding.h"
#include "engine/render/window.h"
#include "tests/engine/render/render_fixture.h"

using namespace eng;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
 public:
  // The name is kept as a pointer and read again in the destructor, so pass a string literal or
  // something that outlives this object.
  EnvOverride(const char* name, const char* value) : name_(name) {
    // getenv returns a pointer into the environment, which the setenv below may invalidate, so the
    // old value is copied first.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  // A variable that was not set before is removed again instead of being left behind with a value.
  ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Tests queue SDL events with push() and then call pumpFrame(), which takes them from the queue
// and runs an engine frame. Nothing reaches the engine until that call.
class WindowTest : public rendertest::RenderTest {
 protected:
  // SDL_PushEvent copies the event into its queue, so passing the address of the parameter is
  // fine.
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  // Queues press and release together, so the next pumpFrame() sees a complete tap and no key
  // stays held afterwards.
  void pushKey(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    push(e);
    e.type = SDL_KEYUP;
    push(e);
  }
};

TEST_F(WindowTest, TheWindowRunsFramesTogglesTheCounterAndClosesCleanly) {
  // The fixture's SetUp sets the driver only when the variable is unset; this forces the dummy
  // one. It is declared before the window, so the window is destroyed while the override still
  // holds.
  EnvOverride video("SDL_VIDEODRIVER", "dummy");
  shape("Cube", PrimitiveType::Cube, {0, 0, 0}, Color::red());
  auto window = DesktopWindow::open(*engine);
  ASSERT_TRUE(window);
  uint64_t before = engine->time().frameCount;
  EXPECT_TRUE(window->pumpFrame(1.0 / 60));
  EXPECT_EQ(engine->time().frameCount, before + 1);
  EXPECT_FALSE(window->statsShown());
  pushKey(SDLK_F3);
  EXPECT_TRUE(window->pumpFrame(1.0 / 60));
  EXPECT_TRUE(window->statsShown());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // A quit event makes pumpFrame() return false, and the engine records the request with exit code
  // 0.
  EXPECT_FALSE(window->pumpFrame(1.0 / 60));
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(engine->exitCode(), 0);
}

TEST_F(WindowTest, VibrationsPulseTheWindowWhileItIsOpenAndAreAlwaysRecorded) {
  EnvOverride video("SDL_VIDEODRIVER", "dummy");
  auto window = DesktopWindow::open(*engine);
  ASSERT_TRUE(window);
  Device::Vibrate(50);
  window.reset();
  Device::Vibrate(50);  // the closed window's pulse is gone with it
  auto& device = engine->module<DeviceModule>();
  // The count is 2 although one call came after the window closed: the module keeps its own
  // record, independent of the window.
  ASSERT_EQ(device.vibrations().size(), 2u);
  EXPECT_EQ(device.vibrations()[0].milliseconds, 50);
}

TEST_F(WindowTest, AResizedWindowKeepsTheScreen16By9AndShotsFollowIt) {
  EnvOverride video("SDL_VIDEODRIVER", "dummy");
  auto window = DesktopWindow::open(*engine);
  ASSERT_TRUE(window);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 1000;
  e.window.data2 = 1000;
  push(e);
  window->pumpFrame(1.0 / 60);
  EXPECT_EQ(Screen::width(), 1000);
  // The width stays and the height follows from it: 1000 * 9 / 16 = 562.5, rounded up to 563, not
  // the 1000 the event asked for.
  EXPECT_EQ(Screen::height(), 563);
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  EXPECT_EQ(shot->width(), 1000);
  EXPECT_EQ(shot->height(), 563);
}

TEST_F(WindowTest, WithoutASoundDeviceTheGameIsSilentAndGoesOn) {
  EnvOverride video("SDL_VIDEODRIVER", "dummy");
  EnvOverride audio("SDL_AUDIODRIVER", "no-such-driver");
  Log::Capture log;
  auto window = DesktopWindow::open(*engine);
  ASSERT_TRUE(window);
  EXPECT_TRUE(log.contains("no audio device", LogLevel::Warning));
  // 2205 samples at 22050 per second make a tenth of a second of sound, which outlasts a single
  // frame of 1/60 s.
  auto clip = std::make_shared<AudioClip>("beep", std::vector<float>(2205, 0.5f), 22050);
  AudioSource::PlayClipAtPoint(clip, {0, 0, 0});
  EXPECT_TRUE(window->pumpFrame(1.0 / 60));
  EXPECT_TRUE(window->pumpFrame(1.0 / 60));
}

TEST_F(WindowTest, WithoutADisplayOpeningSaysSoAndReturnsNothing) {
  EnvOverride video("SDL_VIDEODRIVER", "no-such-driver");
  Log::Capture log;
  EXPECT_FALSE(DesktopWindow::open(*engine));
  EXPECT_TRUE(log.contains("no display", LogLevel::Warning));
}

TEST_F(WindowTest, ControllersBecomePlayersInTheOrderTheyConnect) {
  EnvOverride video("SDL_VIDEODRIVER", "dummy");
  uitest::Probe* probes[2];
  for (int p = 0; p < 2; ++p) {
    // The two buttons lie at x = -200 and x = 200. Player numbers start at 1, so probes[0] belongs
    // to player 1 and probes[1] to player 2.
    GameObject* g = area("Button_" + std::to_string(p + 1), {-200.0f + 400 * p, 0});
    probes[p] = g->AddComponent<uitest::Probe>();
    g->AddComponent<KeyBinding>()->player = p + 1;
  }
  // The dummy window never has the focus, which SDL otherwise wants for controller events.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  auto window = DesktopWindow::open(*engine);
  ASSERT_TRUE(window);
  // Attaching returns a device index, which shifts when other devices leave. The instance id stays
  // with the controller, so that is what the test keeps.
  auto attach = [] {
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    return SDL_JoystickGetDeviceInstanceID(device);
  };
  // The declarators are evaluated left to right, so first is attached before second, and the
  // player numbers below depend on that.
  SDL_JoystickID first = attach(), second = attach();
  window->pumpFrame(1.0 / 60);
  EXPECT_EQ(window->input().playerOf(first), 1);
  EXPECT_EQ(window->input().playerOf(second), 2);

  // SDL finds a joystick by instance id only once it has been opened, so a non-null result also
  // shows that the pump above opened the controller.
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(second);
  ASSERT_TRUE(pad);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  window->pumpFrame(1.0 / 60);
  EXPECT_EQ(probes[1]->downs, 1);
  EXPECT_EQ(probes[0]->downs, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  window->pumpFrame(1.0 / 60);
  EXPECT_EQ(probes[1]->ups, 1);

  // Unplugging the first frees player 1 for the next controller.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == first) SDL_JoystickDetachVirtual(i);
  window->pumpFrame(1.0 / 60);
  // Player 0 means the controller has no player.
  EXPECT_EQ(window->input().playerOf(first), 0);
  SDL_JoystickID third = attach();
  window->pumpFrame(1.0 / 60);
  // The newcomer takes the lowest free number, while the second controller keeps 2 instead of
  // moving up.
  EXPECT_EQ(window->input().playerOf(third), 1);
  EXPECT_EQ(window->input().playerOf(second), 2);
  // Runs from the last index down, because detaching a device shifts the indexes of those after
  // it.
  for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) SDL_JoystickDetachVirtual(i);
  window->pumpFrame(1.0 / 60);
}

TEST_F(WindowTest, AWindowNobodyCanSeeIsNoWindow) {
  // Without a display SDL would settle for its offscreen driver; unasked, that is no window.
  EnvOverride video("SDL_VIDEODRIVER", "");
  EnvOverride x11("DISPLAY", "");
  EnvOverride wayland("WAYLAND_DISPLAY", "");
  // The override above serves only to restore the old value at the end; for the test itself the
  // variable must be absent, so that SDL picks a driver unasked.
  unsetenv("SDL_VIDEODRIVER");
  Log::Capture log;
  auto window = DesktopWindow::open(*engine);
  // Either outcome passes, since the result depends on the machine: a window must use a real
  // driver, and no window must come with the warning.
  if (window) {  // a machine with a real display
    std::string driver = SDL_GetCurrentVideoDriver();
    EXPECT_NE(driver, "offscreen");
    EXPECT_NE(driver, "dummy");
  } else {
    EXPECT_TRUE(log.contains("no display", LogLevel::Warning));
  }
}

class ProgramWindowTest : public ::testing::Test {
 protected:
  // Points the data directory at this test's temporary folder, so a run leaves nothing behind in a
  // real one.
  app::Options options(bool headless) {
    app::Options o;
    o.headless = headless;
    o.dataDir = dir.str();
    o.game = "Demo";  // it ends by itself; the menu, the first scene, does not
    return o;
  }
  fixtures::TempDir dir;
};

TEST_F(ProgramWindowTest, TheWindowIsTheDefaultAndNoDisplayFallsBackToTheHeadlessDemo) {
  {
    EnvOverride video("SDL_VIDEODRIVER", "dummy");
    app::Options o = options(false);
    o.frames = 5;
    EXPECT_EQ(app::run(o), 0);
  }
  {
    // The first override ended with its block, so this one starts from the original environment.
    EnvOverride video("SDL_VIDEODRIVER", "no-such-driver");
    Log::Capture log;
    EXPECT_EQ(app::run(options(false)), 0);
    EXPECT_TRUE(log.contains("no display", LogLevel::Warning));
    EXPECT_TRUE(log.contains("result: demo run"));  // the headless demo ran to its end
  }
}

TEST_F(ProgramWindowTest, ShotsAreWrittenHeadlessAndABadPathFailsTheRun) {
  app::Options o = options(true);
  std::string good = dir.str() + "/demo.png";
  o.shots.push_back({0.5, good});
  EXPECT_EQ(app::run(o), 0);
  EXPECT_TRUE(std::filesystem::exists(good));
  rendertest::Picture pic(good);
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.width(), 1280);

  // Capturing starts after the good run, so the error found below can only come from the bad one.
  Log::Capture log;
  app::Options bad = options(true);
  // Nobody creates this folder, so the PNG cannot be written, and the run must report that through
  // its exit code.
  bad.shots.push_back({0.5, dir.str() + "/missing-folder/demo.png"});
  EXPECT_NE(app::run(bad), 0);
  EXPECT_TRUE(log.contains("missing-folder/demo.png", LogLevel::Error));
}

}  // namespace
