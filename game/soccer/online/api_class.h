// The game-server client on "Online Root", kept across scene loads (one instance: a second
// one made by a reload destroys itself). Every request goes through getRequest, which
// waits for the reply with a real-time time-out, tries three times and starts the reply
// handler the caller named with the parsed reply. It also owns the device identity, the
// request token and the nickname registration with their entry screens.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"
#include "engine/ui/widgets.h"

namespace game::soccer {

class ApiClass_ : public eng::Behaviour {
  ENG_COMPONENT(ApiClass_)

  // ---- the request protocol ----
  static constexpr float kRequestTimeoutSeconds = 30;  // real seconds, one attempt
  static constexpr int kAttempts = 3;
  static constexpr int kNicknameLimit = 16;  // UTF-16 units, as the register button counts
  float requestTimeoutSeconds = kRequestTimeoutSeconds;

  // ---- guards of the nickname registration ----
  bool spamFlag = true;
  bool permissionFlag = true;
  bool doesRegisterRequired = false;

  // ---- the drawn opponents (the scene gives the lists their slots) ----
  std::vector<std::string> opponentId, opponentName, opponentScores;

  // ---- the entry screens (set by the scene) ----
  eng::Ref<eng::GameObject> OnlineRootPanel, ConnectingToserverPanel, RegisterScreenPanel, LoggingScreenPanel;
  eng::Ref<eng::UILabel> connectServerLabel, connecttedServerLabel;
  eng::Ref<eng::UILabel> nicknameField;  // the nickname input's label
  eng::Ref<eng::GameObject> validBar;
  eng::Ref<eng::UILabel> validLabel;
  eng::Ref<eng::GameObject> okButtonRed, okButtonGreen;

  static void registerMethods(eng::MethodTable& m);
  void Awake() override;
  void Update() override;

  // ---- requests ----
  // The action's address from the store's identity at this moment, sent with handler my_func.
  void send(std::string_view action, std::initializer_list<std::string_view> values, std::string_view my_func);
  eng::Routine getRequest(std::string url, float timer, bool failed, std::string my_func, int sayac);
  static std::string ComputeHash(const std::string& s);
  eng::Routine panelDeaktif(eng::Ref<eng::GameObject> g);

  // ---- identity and registration ----
  void startFake();
  void tryRegisterUsername();
  void regButtonEnabled();
  void regButtonDisabled();
  // Page 1 of the board and the own record; the lobby's handlers show them.
  void updateLastInfoStatus();
  eng::Routine connectLabelChanger();
  eng::Routine connectedLabelChanger();
  eng::Routine connectServerCheck();
  eng::Routine loginScreenChange();
  eng::Routine loginScreenChangeDone();
  eng::Routine checkingnum();
  eng::Routine spamFlagChange();
  eng::Routine validUserNameTest();
  eng::Routine successRegisterEnd();

  // ---- reply handlers ----
  eng::Routine firstRegistrationForRegister(eng::Json reply);
  eng::Routine firstRegistrationForLogin(eng::Json reply);
  eng::Routine userNickNameRegistration(eng::Json reply);
  eng::Routine lead_2(eng::Json reply);
  eng::Routine changeNickNameUser(eng::Json reply);
  eng::Routine mailRegister(eng::Json reply);
  eng::Routine testdatapost(eng::Json reply);

  // The nickname as typed (the input's own text, not its escaped label).
  std::string nickname() const;
  bool isDuplicate() const { return duplicate_; }

 private:
  eng::Routine textCycle(size_t which);
  eng::Routine openGameReply(eng::Json reply, bool fromEntry);
  eng::Routine logOnlyReply(eng::Json reply, size_t which);
  void setNickname(const std::string& text);
  std::string serverAddress() const;

  std::string sentNickname_;  // what the pending "saveName" registers
  bool duplicate_ = false;
};

// ---- the register button's rule ----
// Empty, the prompt, or longer than 16 UTF-16 units keeps the button disabled.
bool nicknameAcceptable(std::string_view text);
size_t utf16Length(std::string_view utf8);

}  // namespace game::soccer
