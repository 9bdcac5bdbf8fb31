// The game server's records in one SQLite file: users and their devices, the request
// tokens, open matches, and the world-cup league with its match sessions. Every statement
// binds its values; nothing from a request becomes SQL text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

struct User {
  int64_t id = 0;
  std::string username;
  std::string device;
  int score = 0, win = 0, loss = 0;
  bool penaltyDue = false;
};

// What a token stands for: the identity text it was built from, the device in it, and the
// registered user when the identity is a registered id.
struct Token {
  std::string identity;
  std::string device;
  std::optional<int64_t> userId;
};

class UserStore {
 public:
  static constexpr int kStartScore = 100;
  static constexpr int kResultPoints = 25;  // won or lost per match, and the leaver's penalty

  UserStore() = default;
  ~UserStore();
  UserStore(const UserStore&) = delete;
  UserStore& operator=(const UserStore&) = delete;

  // Creates the tables; a store without users gets the house players.
  bool open(const std::string& path, std::string& error);

  // ---- tokens ----
  bool saveToken(const std::string& hash, const Token& t);
  std::optional<Token> token(const std::string& hash);

  // ---- users ----
  std::optional<User> user(int64_t id);
  std::optional<User> userOfDevice(const std::string& device);
  // Registers the device's nickname, once per device (the same name again answers the same
  // user): the user id, or empty with a reason code ("name taken", "bad name", "already
  // registered", ...). A name is 1 to 16 letters of valid UTF-8 without control characters.
  std::optional<int64_t> registerName(const std::string& device, const std::string& name, std::string& code);
  int userCount();  // kept between changes, so a board page costs no count of the table
  // Ranked best first: score, then wins, then the older account.
  std::vector<User> ranked(int offset, int limit);
  int position(int64_t id);  // 1 for the best
  // Others, those within scoreLimit of score first, then the nearest; ties by the older
  // account. Nearest first already puts those within any limit first.
  std::vector<User> candidates(std::optional<int64_t> self, int score, int scoreLimit, int limit);
  bool applyPenalty(int64_t id);

  // ---- matches (times in seconds since the epoch) ----
  int64_t openMatch(int64_t user, int64_t other, double now);  // the match's id
  void cancelMatch(int64_t match);  // an open match as if never opened
  // Matches the user started and never reported end abandoned: a penalty is due.
  void abandonOpenMatches(int64_t user);
  enum class Report { Booked, NoOpenMatch, TooEarly };
  struct ResultRules {
    double minMatchSeconds = 30;  // after the match's start
    int resultsADay = 5;          // between the same two users that move points
  };
  // Closes the user's open match against other and records the result; it moves points and
  // counts as a win and a loss only within the day's results of the pair.
  Report reportMatch(int64_t user, int64_t other, int ownGoals, int otherGoals, double now, const ResultRules& rules);

  // ---- a change that a spoiled reply takes back ----
  void begin();
  void commit();
  void rollback();

  // ---- the statements the read actions run, by name, for checking their plans ----
  static std::vector<std::pair<std::string, std::string>> readStatements();

  // ---- world cup ----
  std::vector<std::pair<std::string, int>> league();  // code and points, best first
  bool saveSession(const std::string& sessionId);
  // Books a score once per session: false for an unknown or used session or team.
  bool bookLeagueScore(const std::string& sessionId, const std::string& team, int cpuGoals, int playerGoals);

 private:
  bool exec(const char* sql, std::string* error = nullptr);
  void seedHousePlayers();
  void seedLeague();
  bool aheadIsShorter(int score);
  // The read statements stay prepared, by their text's address.
  sqlite3_stmt* kept(const std::string& sql);
  sqlite3* db_ = nullptr;
  std::unordered_map<const std::string*, sqlite3_stmt*> kept_;
  // The user count and the database's change counter it was taken at; rows this connection
  // adds or removes drop it, other connections' commits move the counter.
  std::optional<int> userCount_;
  int64_t userCountVersion_ = -1;
};

}  // namespace gameserver
