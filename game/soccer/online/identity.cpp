// The device identity, the request token and the nickname registration with their entry
// screens: connecting, register and logging in.
#include <array>

#include "engine/ui/controls.h"
#include "engine/ui/markup.h"
#include "engine/ui/tweeners.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"
#include "game/soccer/online/protocol.h"

namespace game::soccer {

using eng::Json;
using eng::Log;
using eng::Prefs;

namespace {

// This text doubles as a sentinel: connectServerCheck writes it into the field, and
// nicknameAcceptable refuses it, so an untouched prompt can't be registered as a name.
constexpr std::string_view kNicknamePrompt = "Enter a Nickname";
// One pass through a four-text cycle takes 4 x 0.65 = 2.6 seconds.
constexpr float kTextStepSeconds = 0.65f;
// The device id the server expects: six decimal digits, 100000 <= n < 999999.
constexpr int kDeviceIdLow = 100000, kDeviceIdHigh = 999999;

// The labels that cycle through four texts, each routine starting itself again by name: a
// label of the client, or one found by name when the routine begins.
struct TextCycle {
  const char* routine;
  // A row sets either this member pointer or labelObject. textCycle uses the member when it is set
  // and searches by object name otherwise.
  eng::Ref<eng::UILabel> ApiClass_::*label;
  const char* labelObject;
  std::array<const char*, 4> texts;
};
// The texts within a row are padded with spaces to one length, so the string keeps its width as
// the dots change. The routine name must match the coroutine that runs the row, because textCycle
// restarts it by that name.
const TextCycle kTextCycles[] = {
    {"connectLabelChanger", &ApiClass_::connectServerLabel, nullptr,
     {"CONNECTING TO SERVER.  ", "CONNECTING TO SERVER.. ", "CONNECTING TO SERVER...", "CONNECTING TO SERVER   "}},
    {"checkingnum", &ApiClass_::validLabel, nullptr, {"CHECKING.  ", "CHECKING.. ", "CHECKING...", "CHECKING   "}},
    {"loginScreenChange", nullptr, "ldslds", {"LOGGING IN.  ", "LOGGING IN.. ", "LOGGING IN...", "LOGGING IN   "}},
};
// These are positions in kTextCycles, so reordering the rows means changing them too.
constexpr size_t kConnectCycle = 0, kCheckingCycle = 1, kLoginCycle = 2;

// A null component is skipped, which lets callers pass scene references that may not be set.
void fade(eng::Component* c, float alpha, float seconds) {
  if (c) eng::TweenAlpha::Begin(c->gameObject(), seconds, alpha);
}
void tintNamed(std::string_view name, eng::Color c, float seconds) {
  if (eng::GameObject* g = eng::GameObject::Find(name)) eng::TweenColor::Begin(*g, seconds, c);
}

// The nickname input whose label the field is, when there is one.
eng::UIInput* inputOf(const eng::Ref<eng::UILabel>& label) {
  // The nearest parent input counts just when this label is the one it edits. A label that merely
  // sits inside an input, such as a caption, gives null and is then treated as plain text.
  if (!label) return nullptr;
  eng::UIInput* in = label->GetComponentInParent<eng::UIInput>();
  return in && in->label.get() == label.get() ? in : nullptr;
}

}  // namespace

// This reads a stored status and compares it with one exact string. The call itself makes no
// network request, so the answer is as fresh as the last write of that key.
bool netVerified() { return Prefs::GetString(key::netStatus_) == "NetVerified"; }

// Counts UTF-16 units rather than bytes, so the nickname limit is measured in those units. A plain
// letter counts 1, a two-byte letter such as é counts 1, and an emoji stored in four bytes counts
// 2.
size_t utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;       // four-byte sequences need a surrogate pair
  }
  return units;
}

// The limit is inclusive: a name of exactly kNicknameLimit units passes. Update calls this each
// frame to choose the button.
bool nicknameAcceptable(std::string_view text) {
  return !text.empty() && text != kNicknamePrompt && utf16Length(text) <= ApiClass_::kNicknameLimit;
}

std::string ApiClass_::nickname() const {
  // The input's value is what the player typed and is returned as it is. Text read from a bare
  // label may carry markup, so that path strips it.
  if (const eng::UIInput* in = inputOf(nicknameField)) return in->value();
  return nicknameField ? eng::stripMarkup(nicknameField->text()) : std::string();
}

void ApiClass_::setNickname(const std::string& text) {
  if (!nicknameField) return;
  // The input is emptied before the label is written, so the label ends up with the given text
  // while the input's value stays empty. With the prompt as text, the register button therefore
  // stays red until something is typed.
  if (eng::UIInput* in = inputOf(nicknameField)) in->setValue("", false);
  nicknameField->setText(text);
}

// ---- the register button, every frame ----
void ApiClass_::Update() {
  // Tries the lost-network sequence without losing the network.
  if (eng::Input::GetDevKeyDown(devkey::LostNetwork)) StartCoroutine("netProblemDetectedNumMine", eng::Time::timeScale());
  if (!nicknameField) return;
  const eng::UIInput* in = inputOf(nicknameField);
  const std::string& text = in ? in->value() : nicknameField->text();
  if (nicknameAcceptable(text)) regButtonEnabled();
  else regButtonDisabled();
}

// Green and red are two separate objects, and exactly one is meant to be shown. Both are set in
// each call, so repeating it every frame settles on the same state.
void ApiClass_::regButtonEnabled() {
  setActive(okButtonGreen, true);
  setActive(okButtonRed, false);
}
void ApiClass_::regButtonDisabled() {
  setActive(okButtonGreen, false);
  setActive(okButtonRed, true);
}

// ---- the online entry ----
void ApiClass_::startFake() {
  // Without a verified network nothing below may run: no device id is made and firstTimeOpen keeps
  // its value, so the next try still counts as the first.
  if (!netVerified()) {
    openMainPanel("firstconnectionErrorFirstIn");
    return;
  }
  // The back key is off while connecting. openGameReply turns it on again when the server refuses,
  // and loginScreenChangeDone does so once the lobby opens.
  if (MainScript* m = findMain()) m->escCanClickable = false;
  setActive(OnlineRootPanel, true);
  setActive(ConnectingToserverPanel, true);
  fadeNamed("ConnectingToserver", 1, 0.1f);
  // Stopping by name first keeps a second entry from leaving two cycles writing to the same label.
  StopCoroutine(kTextCycles[kConnectCycle].routine);
  StartCoroutine(kTextCycles[kConnectCycle].routine);

  // 0 means this install has no device id yet, and 1 means one has been stored. With other values
  // no request is sent.
  int firstTime = Prefs::GetInt(key::firstTimeOpen);
  if (firstTime == 0) {
    doesRegisterRequired = true;
    std::string deviceId = std::to_string(eng::Random::Range(kDeviceIdLow, kDeviceIdHigh));
    Prefs::SetString(key::phone_id, deviceId);
    // The stored hash has to belong to the id that goes out with openGame, so it is written before
    // the send. userNickNameRegistration keeps the same order when it replaces the id.
    Prefs::SetString(key::currentHash, ComputeHash(deviceId));
    // The last argument names the routine that takes the reply, so renaming that routine means
    // changing this string.
    send("openGame", {deviceId}, "firstRegistrationForRegister");
    Prefs::SetInt(key::firstTimeOpen, 1);
  } else if (firstTime == 1) {
    doesRegisterRequired = false;
    bool registered = Prefs::GetInt(key::alreadyRegisteredAsUser) == 1;
    // A registered player is known by the joined id that userNickNameRegistration stored, others
    // by the bare device id.
    std::string id = Prefs::GetString(registered ? key::myRUserID : key::phone_id);
    send("openGame", {id}, "firstRegistrationForRegister");
  }
}

void ApiClass_::updateLastInfoStatus() {
  std::string user = Prefs::GetString(key::myUserID);
  send("getBoard", {user, "1"}, "leaderBoard");
  send("getMyInfo", {user, Prefs::GetString(key::phone_id)}, "getMyInfo");
}

// Both openGame replies end here. fromEntry is true for the request made by startFake, whose
// connecting screen is still up, and false for the one sent after registering, where that screen
// has already gone.
eng::Routine ApiClass_::openGameReply(Json reply, bool fromEntry) {
  if (reply["status"].toInt() == 1) {
    Log::info("Server oyun açma isteği onaylandi.");
    if (fromEntry) StartCoroutine("connectedLabelChanger");
    // The board and player requests need a stored user id, so they wait until registration has
    // been recorded.
    if (Prefs::GetInt(key::alreadyRegisteredAsUser) == 1) updateLastInfoStatus();
    else Log::info("Üyelik açılması gerekli.");
  } else {
    Log::info("giris yaparken sorun oldu.");
    // The connecting screen would otherwise stay up over the menu with the back key off.
    if (fromEntry) {
      StopCoroutine(kTextCycles[kConnectCycle].routine);
      fadeNamed("ConnectingToserver", 0, 0.3f);
      if (MainScript* m = findMain()) m->escCanClickable = true;
    }
    openMainPanel("serverErrorOccurredFirstIn");
  }
  co_await eng::EndOfFrame();
}
eng::Routine ApiClass_::firstRegistrationForRegister(Json reply) { return openGameReply(std::move(reply), true); }
eng::Routine ApiClass_::firstRegistrationForLogin(Json reply) { return openGameReply(std::move(reply), false); }

// ---- the entry screens ----
eng::Routine ApiClass_::textCycle(size_t which) {
  // The table is static, so this reference stays valid across the waits below.
  const TextCycle& cycle = kTextCycles[which];
  // The label is looked up once per pass. It is held as a Ref and tested before each write, since
  // it may be gone after a wait.
  eng::Ref<eng::UILabel> label = cycle.label ? this->*cycle.label : eng::Ref<eng::UILabel>(findOn<eng::UILabel>(cycle.labelObject));
  for (const char* text : cycle.texts) {
    if (label) label->setText(text);
    co_await eng::Wait(kTextStepSeconds);
  }
  // Restarting by name, instead of looping, starts the next pass under the same name, so
  // StopCoroutine with that name can still end it.
  StartCoroutine(cycle.routine);
}
eng::Routine ApiClass_::connectLabelChanger() { return textCycle(kConnectCycle); }
eng::Routine ApiClass_::checkingnum() { return textCycle(kCheckingCycle); }
eng::Routine ApiClass_::loginScreenChange() { return textCycle(kLoginCycle); }

// Timed hand-over from the connecting screen: with the 0.2 second wait in connectServerCheck, the
// next screen appears 1.5 + 0.1 + 1.2 + 0.05 + 0.2 = 3.05 seconds after the approval.
eng::Routine ApiClass_::connectedLabelChanger() {
  co_await eng::Wait(1.5);
  // The cycle stops before its label fades, and the second label starts to appear 0.05 seconds
  // before the first has gone.
  StopCoroutine(kTextCycles[kConnectCycle].routine);
  fade(connectServerLabel.get(), 0, 0.15f);
  co_await eng::Wait(0.1);
  fade(connecttedServerLabel.get(), 1, 0.15f);
  co_await eng::Wait(1.2);
  setActive(ConnectingToserverPanel, true);
  fadeNamed("ConnectingToserver", 0, 0.3f);
  co_await eng::Wait(0.05);
  StartCoroutine("connectServerCheck");
}

eng::Routine ApiClass_::connectServerCheck() {
  co_await eng::Wait(0.2);
  // The second test catches a player who left before finishing registration: on the next entry
  // startFake clears the flag, but no user id is stored yet, so the register screen comes up
  // again.
  if (doesRegisterRequired || Prefs::GetString(key::myUserID).empty()) {
    setActive(ConnectingToserverPanel, true);
    if (MainScript* m = findMain()) {
      setActive(m->firstRegisterScreenPanel, true);
      m->firstRegistertoMultiplayer = true;
    }
    fadeNamed("RegisterScreen", 1, 0.3f);
    if (validLabel) validLabel->setText("CHECKING.");
    tintNamed("statusregLabel_", eng::Color::white(), 0.1f);
    setLabel("statusregLabel_", "PLease Enter a Username For Register.");
    setNickname(std::string(kNicknamePrompt));
  } else {
    setActive(LoggingScreenPanel, true);
    fadeNamed("LoggingScreen", 1, 0.15f);
    // The cycle runs without end by itself, so it is paired with loginScreenChangeDone, which
    // stops it.
    StartCoroutine(kTextCycles[kLoginCycle].routine);
    StartCoroutine("loginScreenChangeDone");
  }
}

eng::Routine ApiClass_::loginScreenChangeDone() {
  eng::Ref<eng::UILabel> label(findOn<eng::UILabel>("ldslds"));
  // At 3.2 seconds the login texts are in their second pass, which began at 2.6. The cycle has to
  // stop before the final text is written, or its next step would overwrite it.
  co_await eng::Wait(3.2);
  StopCoroutine(kTextCycles[kLoginCycle].routine);
  for (int i = 0; i < 2; ++i) {
    if (label) label->setText(" SUCCEDD!   ");
    co_await eng::Wait(kTextStepSeconds);
  }
  setActive(LoggingScreenPanel, true);
  fadeNamed("LoggingScreen", 0, 0.15f);
  Log::info("login done");
  if (netVerified()) {
    openMainPanel("MuliplayerMenuIn");
    if (MainScript* m = findMain()) m->escCanClickable = true;
  }
}

// ---- registering the nickname ----
void ApiClass_::tryRegisterUsername() {
  // Two locks guard a press. spamFlag returns after 0.75 seconds, while permissionFlag is given
  // back by the failed branch of userNickNameRegistration, so quick presses and presses during a
  // pending request are dropped.
  if (!spamFlag || !permissionFlag) return;
  spamFlag = permissionFlag = false;
  StartCoroutine("spamFlagChange");
  StartCoroutine("validUserNameTest");
}

eng::Routine ApiClass_::spamFlagChange() {
  co_await eng::Wait(0.75);
  spamFlag = true;
}

eng::Routine ApiClass_::validUserNameTest() {
  fadeObject(validBar, 1, 0.15f);
  StopCoroutine(kTextCycles[kCheckingCycle].routine);
  StartCoroutine(kTextCycles[kCheckingCycle].routine);
  // The request is held back for a random 2 to 5 seconds while the checking text runs.
  co_await eng::Wait(eng::Random::Range(2.0f, 5.0f));
  // The name sent is the name kept, even if the field changes before the reply.
  sentNickname_ = nickname();
  send("saveName", {sentNickname_}, "userNickNameRegistration");
  co_await eng::Wait(0.15);
  // The bar fades shortly after the send, whether or not the reply has come. The checking text
  // keeps cycling until userNickNameRegistration stops it.
  fadeObject(validBar, 0, 0.15f);
}

eng::Routine ApiClass_::userNickNameRegistration(Json reply) {
  std::string userId = reply["user_id"].text();
  // Success needs both the status and a usable id, because the id becomes part of stored keys and
  // of later requests.
  if (reply["status"].toInt() == 1 && isUsableId(userId)) {
    if (MainScript* m = findMain()) m->firstRegistertoMultiplayer = false;
    Log::info("kayit onaylandi ve id = " + userId);
    // User id 42 with device id 123456 gives "42_123456", the id startFake sends on later entries.
    std::string registeredId = userId + "_" + Prefs::GetString(key::phone_id);
    Prefs::SetString(key::myUserID, userId);
    Prefs::SetString(key::myRUserID, registeredId);
    Prefs::SetString(key::myUserNickName, sentNickname_);
    StartCoroutine("successRegisterEnd");
    if (validLabel) validLabel->setText("SUCCEEDED!");
    // Set before the openGame reply can arrive, since openGameReply reads it to decide whether to
    // fetch the board and player data.
    Prefs::SetInt(key::alreadyRegisteredAsUser, 1);
    setLabel("statusregLabel_", "           Registration Succeeded!           ");
    tintNamed("statusregLabel_", eng::Color::green(), 0.1f);
    Prefs::SetString(key::currentHash, ComputeHash(registeredId));
    send("openGame", {registeredId}, "firstRegistrationForLogin");
    // There is no wait between writing the result and this stop, so the cycle gets no chance to
    // replace "SUCCEEDED!".
    StopCoroutine(kTextCycles[kCheckingCycle].routine);
  } else {
    Log::info("kayıt olurken sorun oldu");
    StopCoroutine(kTextCycles[kCheckingCycle].routine);
    if (validLabel) validLabel->setText("ERROR");
    tintNamed("statusregLabel_", eng::Color::red(), 0.1f);
    setLabel("statusregLabel_", "An error occurred. Please try again.");
    // Reopens tryRegisterUsername for another try. The success branch leaves it closed, so the
    // same screen doesn't register twice.
    permissionFlag = true;
  }
  co_await eng::EndOfFrame();
}

eng::Routine ApiClass_::successRegisterEnd() {
  co_await eng::Wait(1);
  setActive(RegisterScreenPanel, true);
  fadeNamed("RegisterScreen", 0, 0.15f);
  // Switched off once clear, so its controls take no touches meant for the lobby.
  StartCoroutine("panelDeaktif", RegisterScreenPanel);
  if (netVerified()) openMainPanel("MuliplayerMenuIn");
}

}  // namespace game::soccer
