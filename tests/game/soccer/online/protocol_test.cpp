// Request addresses, the token, its redaction in log text, and the register button's rule.
#include <gtest/gtest.h>

#include "game/soccer/online/api_class.h"
#include "game/soccer/online/protocol.h"

namespace gs = game::soccer;

namespace {

// Checks the pure text functions the client uses before and after a request. Full addresses are
// compared with literals, so parameter names, their order, the escaping and the place of the token
// are pinned together. The token is computed once with ComputeHash and expected at the end of each
// built address, while an unknown action or too few values must give an empty string. The later
// tests cover the digest and its redaction, the ids fit to be put in an address, and the nickname
// length counted in UTF-16 units.
TEST(ServerProtocol, AddressesFollowTheActionTable) {
  const std::string token = gs::ComputeHash("123456");
  struct Case {
    const char* what;
    std::string url, expected;
  };
  const Case cases[] = {
      {"page 1 of the board", gs::actionUrl("http://h:1", "getBoard", {"17", "1"}, token),
       "http://h:1/games/Murrowfield/import/getBoard&user_id=17&page=1&hash=" + token},
      {"the token only", gs::actionUrl("http://h:1/", "getUsers", {}, token),
       "http://h:1/games/Murrowfield/import/getUsers&hash=" + token},
      {"a registered device's entry", gs::actionUrl("http://h", "openGame", {"17_123456"}, token),
       "http://h/games/Murrowfield/import/openGame&phone_id=17_123456&hash=" + token},
      {"a nickname with an ampersand and a blank is one value",
       gs::actionUrl("http://h", "saveName", {"Tom & Jerry=1"}, token),
       "http://h/games/Murrowfield/import/saveName&username=Tom%20%26%20Jerry%3D1&hash=" + token},
      {"UTF-8 is encoded byte by byte", gs::actionUrl("http://h", "saveName", {"Ayşe"}, token),
       "http://h/games/Murrowfield/import/saveName&username=Ay%C5%9Fe&hash=" + token},
      {"two-part values keep their comma",
       gs::actionUrl("http://h", "gameData", {gs::pairValue("17", "a b"), gs::pairValue("3", "2"), "123456"}, token),
       "http://h/games/Murrowfield/import/gameData&user_ids=17,a%20b&baskets=3,2&phone_id=123456&hash=" + token},
      {"a comma elsewhere is encoded", gs::actionUrl("http://h", "saveName", {"a,b"}, token),
       "http://h/games/Murrowfield/import/saveName&username=a%2Cb&hash=" + token},
      {"too few values", gs::actionUrl("http://h", "getMyInfo", {"17"}, token), ""},
      {"an unknown action", gs::actionUrl("http://h", "getAll", {}, token), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.url, c.expected) << c.what;
  // The token is passed to actionUrl apart from the other values, so the table has to keep "hash"
  // as the last parameter of each action. The index paramCount - 1 also needs at least one
  // parameter per row.
  for (const gs::ServerAction& a : gs::kServerActions) EXPECT_EQ(a.params[a.paramCount - 1], "hash") << a.name;
}

TEST(ServerProtocol, TheTokenIsTheDigestOfTheIdentityAndNeverLogged) {
  // A literal digest pins the algorithm itself; comparing two calls of ComputeHash would still
  // pass if both changed together.
  EXPECT_EQ(gs::ComputeHash("123456"), "e10adc3949ba59abbe56e057f20f883e");
  EXPECT_EQ(gs::ApiClass_::ComputeHash("17_123456"), gs::ComputeHash("17_123456"));
  struct Case {
    const char* text;
    const char* redacted;
  };
  // The value ends at the next ampersand or blank, so "page=2" survives between two redacted
  // tokens. The second token has no ampersand before it and is still found, and "hash=" with
  // nothing after it stays as it is.
  const Case cases[] = {
      {"GET http://h/games/Murrowfield/import/getUsers&hash=e10adc39", "GET http://h/games/Murrowfield/import/getUsers&hash=***"},
      {"x&hash=abc&page=2 and hash=def", "x&hash=***&page=2 and hash=***"},
      {"error = hash=", "error = hash="},
      {"no token here", "no token here"},
  };
  for (const Case& c : cases) EXPECT_EQ(gs::redactToken(c.text), c.redacted) << c.text;
}

TEST(ServerProtocol, IdsTheClientSendsBack) {
  for (const char* ok : {"17", "a-b_c.d~", "17_123456"}) EXPECT_TRUE(gs::isUsableId(ok)) << ok;
  // An ampersand in an id would start another parameter in the address, and a slash or a blank is
  // refused as well.
  for (const char* bad : {"", "n/a", "1 7", "1&page=2"}) EXPECT_FALSE(gs::isUsableId(bad)) << bad;
}

TEST(RegisterButton, SixteenUnitsAtMost) {
  struct Case {
    std::string text;
    bool enabled;
  };
  // The prompt "Enter a Nickname" is itself 16 units long, so the length rule alone would let it
  // through; it has to be refused by its text.
  const Case cases[] = {
      {"", false},
      {"Enter a Nickname", false},
      {std::string(16, 'a'), true},
      {std::string(17, 'a'), false},
      {"Ayşe", true},
      {"ŞŞŞŞŞŞŞŞŞŞŞŞŞŞŞŞ", true},  // 16 letters of two bytes each
      {"😀😀😀😀😀😀😀😀", true},          // 8 pairs: 16 units
      {"😀😀😀😀😀😀😀😀a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(gs::nicknameAcceptable(c.text), c.enabled) << c.text;
  // One unit for the a, a surrogate pair for the emoji and one for the ş make 4, although the
  // UTF-8 text has 7 bytes.
  EXPECT_EQ(gs::utf16Length("a😀ş"), 4u);
}

}  // namespace
