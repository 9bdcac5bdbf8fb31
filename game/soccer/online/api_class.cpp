// The request routine and its outcomes, the one-instance rule, and the log-only handlers.
#include "game/soccer/online/api_class.h"

#include "engine/services/http.h"
#include "engine/ui/controls.h"
#include "game/core/prefs_keys.h"
#include "game/shop/customization.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/protocol.h"

namespace game::soccer {

using eng::Json;
using eng::Log;
using eng::Prefs;

namespace {

// What can go wrong with one attempt, its log lines and the code its give-up reply carries.
enum class Outcome : size_t { TimedOut, HttpError, Empty, Malformed };
struct OutcomeLines {
  const char* retry;
  const char* giveUp;
  const char* code;
};
constexpr OutcomeLines kOutcomes[] = {
    {"Timeout. - ", "Timeout 3 times - ", "timeout"},
    {"Yüklendi ama hata var  - ", "Yüklendi ama hata var 3 times - ", "http error"},
    {"Sayfa yüklendi. Hata Yok ama Boş sayfa. - ", "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - ", "empty reply"},
    {"JSON Bozuk - ", "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - ", "bad json"},
};

// The handlers no request names: each only logs.
struct LogOnlyHandler {
  const char* name;
  const char* success;  // nullptr: logs the reply's "tarih" after "gettime geldi"
  const char* failure;  // nullptr: nothing
};
constexpr LogOnlyHandler kLogOnly[] = {
    {"lead_2", nullptr, nullptr},
    {"changeNickNameUser", "username degistirilme onaylandi", "username degistirirken sorun oldu"},
    {"mailRegister", "mail kaydi onaylandi", "mail kaydedilirken sorun oldu"},
    {"testdatapost", "data yollandi", "data yollanirken fail"},
};

// A reply that never came, handed to the handler so its failure branch runs once.
Json noReply(const OutcomeLines& o) { return Json::parse(std::string("{\"status\":0,\"code\":\"") + o.code + "\"}"); }

}  // namespace

void ApiClass_::registerMethods(eng::MethodTable& m) {
  m.routine("panelDeaktif", &ApiClass_::panelDeaktif)
      .method("startFake", &ApiClass_::startFake)
      .method("tryRegisterUsername", &ApiClass_::tryRegisterUsername)
      .method("regButtonEnabled", &ApiClass_::regButtonEnabled)
      .method("regButtonDisabled", &ApiClass_::regButtonDisabled)
      .method("updateLastInfoStatus", &ApiClass_::updateLastInfoStatus)
      .routine("connectLabelChanger", &ApiClass_::connectLabelChanger)
      .routine("connectedLabelChanger", &ApiClass_::connectedLabelChanger)
      .routine("connectServerCheck", &ApiClass_::connectServerCheck)
      .routine("loginScreenChange", &ApiClass_::loginScreenChange)
      .routine("loginScreenChangeDone", &ApiClass_::loginScreenChangeDone)
      .routine("checkingnum", &ApiClass_::checkingnum)
      .routine("spamFlagChange", &ApiClass_::spamFlagChange)
      .routine("validUserNameTest", &ApiClass_::validUserNameTest)
      .routine("successRegisterEnd", &ApiClass_::successRegisterEnd)
      .routine("firstRegistrationForRegister", &ApiClass_::firstRegistrationForRegister)
      .routine("firstRegistrationForLogin", &ApiClass_::firstRegistrationForLogin)
      .routine("userNickNameRegistration", &ApiClass_::userNickNameRegistration)
      .routine("lead_2", &ApiClass_::lead_2)
      .routine("changeNickNameUser", &ApiClass_::changeNickNameUser)
      .routine("mailRegister", &ApiClass_::mailRegister)
      .routine("testdatapost", &ApiClass_::testdatapost);
  registerLobbyMethods(m);
  registerRoomMethods(m);
  registerMatchEndMethods(m);
}

namespace {
ApiClass_* firstClient(const ApiClass_* besides) {
  ApiClass_* first = nullptr;
  eng::Engine::current().visitAll(true, [&](eng::GameObject& g) {
    for (ApiClass_* a : g.GetComponents<ApiClass_>())
      if (a != besides && !a->isDuplicate()) first = a;
    return first == nullptr;
  });
  return first;
}
}  // namespace

// The client that came first stays; one that a scene reload builds again goes before it
// starts anything (its reachability check and status writer included).
void ApiClass_::Awake() {
  if (firstClient(this)) {
    duplicate_ = true;
    Log::info(eng::describe(*this) + ": a client is already online; this copy goes");
    gameObject().SetActive(false);
    eng::Destroy(&gameObject());
    return;
  }
  eng::DontDestroyOnLoad(&gameObject());
}

// The copy goes at the end of the frame, once the new scene has set its screens and bound
// its buttons: the client that stays takes both over.
void ApiClass_::OnDestroy() {
  if (!duplicate_) return;
  ApiClass_* first = firstClient(this);
  if (!first) return;
  static_cast<ApiClassLinks&>(*first) = static_cast<const ApiClassLinks&>(*this);
  eng::retargetUIEvents(*this, *first);
}

// The jersey shop joins "MainObj" after the client is made.
void ApiClass_::Start() {
  if (!c) c = findOn<game::shop::Customization>(MainObjName);
}

// By name on "MainObj", as the scene's other parts reach the main script's panels.
void ApiClass_::openMainPanel(const char* method) {
  if (eng::GameObject* g = eng::GameObject::Find(MainObjName)) g->SendMessage(method);
}

game::shop::Customization* ApiClass_::shop() {
  if (!c) c = findOn<game::shop::Customization>(MainObjName);
  return c.get();
}

std::string ApiClass_::serverAddress() const {
  eng::Engine* e = eng::Engine::currentOrNull();
  return e ? e->config().server : std::string();
}

std::string ApiClass_::ComputeHash(const std::string& s) { return game::soccer::ComputeHash(s); }

void ApiClass_::send(std::string_view action, std::initializer_list<std::string_view> values, std::string_view my_func) {
  std::string url = actionUrl(serverAddress(), action, values, Prefs::GetString(key::currentHash));
  if (url.empty()) {
    Log::error(eng::describe(*this) + ": no action '" + std::string(action) + "' with " +
               std::to_string(values.size()) + " values");
    return;
  }
  StartCoroutine(getRequest(std::move(url), 0, false, std::string(my_func), 0), "getRequest");
}

// The time-out counts unscaled seconds, so a request also ends while the game is frozen.
eng::Routine ApiClass_::getRequest(std::string url, float timer, bool failed, std::string my_func, int sayac) {
  // The transfer's own limit only backs up this count; a silent server is no stall.
  eng::HttpLimits limits{.timeoutSeconds = requestTimeoutSeconds + 5, .lowSpeedBytesPerSecond = 0, .lowSpeedSeconds = 0};
  Log::debug("GET " + redactToken(url));
  std::shared_ptr<eng::HttpRequest> request = eng::Http::Get(url, this, limits);
  while (!request->isDone()) {
    if (timer > requestTimeoutSeconds) {
      failed = true;
      break;
    }
    co_await eng::NextFrame();
    timer += eng::Time::unscaledDeltaTime();
  }

  Outcome outcome = Outcome::TimedOut;
  std::string detail;
  if (!failed) {
    if (!request->error().empty()) {
      outcome = Outcome::HttpError;
      detail = " = " + redactToken(request->error());
    } else if (request->text().empty()) {
      outcome = Outcome::Empty;
    } else {
      Log::info("Sayfa yüklendi. - " + my_func);
      std::string why;
      Json reply = Json::parse(request->text(), &why);
      if (reply.ok()) {
        StartCoroutine(my_func, eng::Arg(std::move(reply)));
        co_await eng::EndOfFrame();
        co_return;
      }
      outcome = Outcome::Malformed;
    }
  }

  const OutcomeLines& lines = kOutcomes[static_cast<size_t>(outcome)];
  if (sayac < kAttempts - 1) {
    Log::warning(lines.retry + my_func + detail);
    StartCoroutine(getRequest(url, 0, false, my_func, sayac + 1), "getRequest");
  } else {
    // Given up: the handler's failure branch runs, so its screen and guards do not wait forever.
    Log::warning(lines.giveUp + my_func);
    StartCoroutine(my_func, eng::Arg(noReply(lines)));
  }
  if (!request->isDone()) request->Abort();
}

eng::Routine ApiClass_::panelDeaktif(eng::Ref<eng::GameObject> g) {
  co_await eng::Wait(0.3);
  if (g) g->SetActive(false);
}

eng::Routine ApiClass_::logOnlyReply(Json reply, size_t which) {
  const LogOnlyHandler& h = kLogOnly[which];
  bool ok = reply["status"].toInt() == 1;
  if (ok && !h.success) Log::info("gettime geldi " + reply["tarih"].text());
  else if (ok) Log::info(h.success);
  else if (h.failure) Log::info(h.failure);
  co_await eng::EndOfFrame();
}
eng::Routine ApiClass_::lead_2(Json reply) { return logOnlyReply(std::move(reply), 0); }
eng::Routine ApiClass_::changeNickNameUser(Json reply) { return logOnlyReply(std::move(reply), 1); }
eng::Routine ApiClass_::mailRegister(Json reply) { return logOnlyReply(std::move(reply), 2); }
eng::Routine ApiClass_::testdatapost(Json reply) { return logOnlyReply(std::move(reply), 3); }

}  // namespace game::soccer
