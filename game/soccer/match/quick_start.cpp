/*
 * Starts a match from the menu in one of three modes, and keeps control buttons usable only while
 * their panel is visible. The three registered methods each pass a mode to start, which prepares
 * MainScript, fades the menu, sets the mode flags, brings in the controls and then opens the
 * round. The gate works apart from that, comparing its panel's alpha with the last known state
 * each frame.
 */
#include "game/soccer/match/quick_start.h"

#include "engine/ui/widgets.h"
#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

void QuickMatchStart::registerMethods(eng::MethodTable& m) {
  m.method("onePlayer", &QuickMatchStart::onePlayer)
      .method("twoPlayers", &QuickMatchStart::twoPlayers)
      .method("cpuVsCpu", &QuickMatchStart::cpuVsCpu);
}

void QuickMatchStart::onePlayer() { start(Mode::OnePlayer); }
void QuickMatchStart::twoPlayers() { start(Mode::TwoPlayers); }
void QuickMatchStart::cpuVsCpu() { start(Mode::CpuVsCpu); }

void QuickMatchStart::start(Mode mode) {
  MainScript* m = findMain();
  // A repeated press during a running match must not set it up again.
  if (!m || m->matchRunning()) return;
  // Stored before matchSettingsInitialize, so the value for this mode is already in place when the
  // setup runs.
  eng::Prefs::SetInt("sira_customizePanel", mode == Mode::OnePlayer ? 0 : 2);
  m->matchSettingsInitialize();
  m->topAktifles();
  fadeNamed("MainMenuButtonsPanel", 0, 0.1f);
  if (m->MainMenuButtonsPanel_) m->StartCoroutine("panelDeaktif", m->MainMenuButtonsPanel_);
  // All four flags are written, so nothing remains from an earlier match and exactly one of the
  // three modes is on.
  m->_1player = mode == Mode::OnePlayer;
  m->_2players = mode == Mode::TwoPlayers;
  m->_penaltymode = false;
  m->_cpuvscpumode = mode == Mode::CpuVsCpu;
  switch (mode) {
    case Mode::OnePlayer: m->oneButtonMode ? m->oneplayer_onebuttonIn() : m->oneplayer_twobuttonsIn(); break;
    case Mode::TwoPlayers: m->oneButtonMode ? m->twoplayers_onebuttonIn() : m->twoplayers_twobuttonsIn(); break;
    case Mode::CpuVsCpu: m->cpuvscpuIn(); break;
  }
  if (mode != Mode::TwoPlayers) m->cpuMode = true;
  m->newRound();
  m->Kale_InFunction();
  if (auto* b = findOn<PlayerButtonControls>(ControlsName)) {
    b->twoplayersRed_onebuttonmodeKickRelease();
    b->twoplayersBlue_onebuttonmodeKickRelease();
  }
  std::string nick = eng::Prefs::GetString("myUserNickName");
  bool cpu = mode == Mode::CpuVsCpu;
  setLabel("playerinfo_Red", mode == Mode::TwoPlayers ? "" : "CPU");
  // Blue shows CPU when both sides are automatic, nothing for two players, and otherwise the saved
  // nickname, or YOU if none is saved. Escaping keeps markup characters in a nickname from being
  // read as label codes.
  setLabel("playerinfo_Blue", cpu ? "CPU" : mode == Mode::TwoPlayers ? "" : nick.empty() ? "YOU" : eng::UILabel::escape(nick));
}

void ControlWidgetGate::Start() {
  // The list is built once, so buttons added under the panel later are not switched.
  for (auto* b : GetComponentsInChildren<eng::UIButton>(true)) buttons_.emplace_back(b);
}

void ControlWidgetGate::LateUpdate() {
  auto* panel = GetComponent<eng::UIPanel>();
  // A nearly faded panel counts as hidden, as does a missing one, so its buttons cannot be pressed
  // while barely visible.
  bool shown = panel && panel->alpha() > 0.05f;
  // Buttons are touched only when visibility changes, so a state set elsewhere lasts until the
  // next change.
  if (shown == shown_) return;
  shown_ = shown;
  for (auto& b : buttons_)
    if (b) b->setIsEnabled(shown);
}

}  // namespace game::soccer
