// The game server's records in one SQLite file: users and their devices, the request
// tokens, open matches, and the world-cup league with its match sessions. Every statement
// binds its values; nothing from a request becomes SQL text. Every step is checked: a failed
// one throws StoreError, and the action's transaction is taken back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

class NameRules;

// A step the database refused; what() is the reply's code: "busy" (another writer held the
// lock past the wait) or "database error" (a full disk, a broken file).
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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

  static constexpr double kDeviceRowDays = 7;  // a device token never registered, unseen this long, goes

  UserStore();
  ~UserStore();
  UserStore(const UserStore&) = delete;
  UserStore& operator=(const UserStore&) = delete;

  // The writer creates the tables, keys the names and seeds a store without users with the
  // house players; a reader only reads (the writer opens the file first). A step waits
  // busyMs for another connection's lock.
  enum class Role { Writer, Reader };
  bool open(const std::string& path, std::string& error, Role role = Role::Writer, int busyMs = 2000);

  // ---- one action's transaction: a writer's takes the write lock at once ----
  class Transaction {
   public:
    explicit Transaction(UserStore& store);
    ~Transaction();  // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

   private:
    UserStore& store_;
    bool open_ = true;
  };

  // ---- tokens ----
  void saveToken(const std::string& hash, const Token& t, double now);
  std::optional<Token> token(const std::string& hash);
  // Device tokens whose device never registered, unseen since `before`: the rows removed.
  int pruneDevices(double before);

  // ---- users ----
  std::optional<User> user(int64_t id);
  std::optional<User> userOfDevice(const std::string& device);
  // Registers the device's nickname, once per device (the same name again answers the same
  // user): the user id, or empty with a reason code ("name taken", "bad name", "already
  // registered"). A name follows NameRules, and one that looks like a taken one is taken.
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
  // The match's id; the user's earlier open match is closed unbooked.
  int64_t openMatch(int64_t user, int64_t other, double now);
  void cancelMatch(int64_t match);  // an open match as if never opened
  // Matches the user started and never reported end abandoned: a penalty is due.
  void abandonOpenMatches(int64_t user);
  enum class Report { Booked, NoOpenMatch, TooEarly };
  struct ResultRules {
    double minMatchSeconds = 30;  // after the match's start
    int resultsADay = 5;          // between the same two users, and of a user against house players
  };
  // Closes the user's open match against other and records the result; it moves points and
  // counts as a win and a loss only within the day's results of the pair, and of the user
  // against the house players (users without a device) together.
  Report reportMatch(int64_t user, int64_t other, int ownGoals, int otherGoals, double now, const ResultRules& rules);

  // ---- the statements the read actions run, by name, for checking their plans ----
  static std::vector<std::pair<std::string, std::string>> readStatements();

  // ---- world cup (the league's requests carry no token: limits go by address) ----
  struct LeagueRules {
    double minMatchSeconds = 30;  // a session's age before its score counts
    int perAddressADay = 20;      // sessions, and scores, an address starts or books a UTC day
  };
  std::vector<std::pair<std::string, int>> league();  // code and points, best first
  // False when the address has started its sessions of the day.
  bool saveSession(const std::string& sessionId, const std::string& address, double now, const LeagueRules& rules);
  // Books a score once per session: false for an unknown, used or too young session, an
  // unknown team, or an address that booked its scores of the day.
  bool bookLeagueScore(const std::string& sessionId, const std::string& team, int cpuGoals, int playerGoals,
                       const std::string& address, double now, const LeagueRules& rules);

 private:
  friend class Transaction;
  void exec(const char* sql);
  bool tryExec(const char* sql, std::string* error = nullptr);
  void seedHousePlayers();
  void seedLeague();
  void keyNames();
  bool aheadIsShorter(int score);
  // The read statements stay prepared, by their text's address.
  sqlite3_stmt* kept(const std::string& sql);
  sqlite3* db_ = nullptr;
  Role role_ = Role::Writer;
  std::unique_ptr<NameRules> names_;
  std::unordered_map<const std::string*, sqlite3_stmt*> kept_;
  // The user count and the database's change counter it was taken at; rows this connection
  // adds or removes drop it, other connections' commits move the counter.
  std::optional<int> userCount_;
  int64_t userCountVersion_ = -1;
};

}  // namespace gameserver
