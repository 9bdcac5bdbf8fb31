// HTTP against a loopback server started by the test, JSON that never throws, MD5 and
// percent-encoding.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>

#include "engine/services/hash.h"
#include "engine/services/http.h"
#include "engine/core/json.h"
#include "tests/engine/services/loopback_server.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Something for a request to belong to.
class Owner : public Behaviour {
  ENG_COMPONENT(Owner)
};

// Encodes a picture of one colour in memory. The buffer is fixed at 65536 bytes and does not grow,
// so this suits only small sizes such as the 3 x 2 used here.
std::string pngOf(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  std::vector<char> buf(65536);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  // The 0 tells SDL_image to leave the stream open, because its position is read next to learn how
  // many bytes were written.
  IMG_SavePNG_RW(s, rw, 0);
  std::string out(buf.data(), static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// Most significant byte first, as PNG stores its numbers: 60000 is 0xEA60 and becomes 00 00 EA 60.
std::string bigEndian32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The CRC that PNG chunks carry, worked out bit by bit without a table. Start value and result are
// both inverted; for the four letters IEND it gives AE426082.
uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// A small PNG whose header declares w x h pixels (valid chunks, no real pixel data).
std::string pngDeclaring(uint32_t w, uint32_t h) {
  // The length counts only the data, while the checksum covers type and data but not the length. A
  // wrong checksum would let a reader refuse the file for that instead of for its size.
  auto chunk = [](const std::string& type, const std::string& data) {
    return bigEndian32(static_cast<uint32_t>(data.size())) + type + data + bigEndian32(crc32(type + data));
  };
  // Two 4-byte sizes and 5 further bytes make the 13 bytes of an IHDR. The explicit length
  // matters: without it the string would end at the first zero byte.
  std::string ihdr = bigEndian32(w) + bigEndian32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", std::string(64, '\0')) +
         chunk("IEND", "");
}

// A small JPEG whose frame header declares w x h pixels, after a JFIF segment.
std::string jpegDeclaring(uint16_t w, uint16_t h) {
  std::string app0("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  // The segment length 0x11 is 17: 2 for the length itself, 1 byte after it, 4 for the sizes and
  // the 10 bytes added last. Changing any of these parts means changing the length too.
  std::string sof("\xFF\xC0\x00\x11\x08", 5);
  // JPEG stores the height before the width, each as two bytes with the high one first.
  sof += {static_cast<char>(h >> 8), static_cast<char>(h), static_cast<char>(w >> 8), static_cast<char>(w)};
  sof += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return std::string("\xFF\xD8", 2) + app0 + sof + std::string(32, '\0') + std::string("\xFF\xD9", 2);
}

// Like pngOf, but from a surface without alpha, which JPEG cannot hold. The compression is lossy,
// so tests compare only the size of the result and not its colours.
std::string jpegOf(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
  std::vector<char> buf(65536);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  IMG_SaveJPG_RW(s, rw, 0, 90);
  std::string out(buf.data(), static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// A loopback port whose connections the kernel completes and nobody ever answers.
class SilentPort {
 public:
  // Port 0 from the zeroed address lets the kernel choose a free port, and getsockname reads back
  // which one. If a step fails, port_ stays 0, which the tests check before using it. There is no
  // accept(), so clients connect and then wait.
  SilentPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~SilentPort() {
    if (fd_ >= 0) close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A path and a part of the error its request must end with.
struct FailureCase {
  const char* path;
  const char* errorPart;
};

// Requests run against a real server whose handlers work on other threads, while the test drives
// the client by stepping the engine. What handlers record is guarded by mu, and stopping lets the
// endless ones finish.
class HttpTest : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // All routes are added before the server starts, so the table does not change while requests
    // are being served.
    auto& r = server.routes();
    r.Get("/echo.*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mu);
      // The target is the request line's path as sent, before any decoding, which lets a test
      // compare it byte for byte.
      lastTarget = req.target;
      res.set_content("{\"status\":1,\"target\":\"ok\"}", "application/json");
    });
    r.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mu);
      lastBody = req.body;
      lastType = req.get_header_value("Content-Type");
      res.set_content("[1]", "application/json");
    });
    r.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(pngOf(3, 2), "image/png"); });
    r.Get("/page.html", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html></html>", "text/html"); });
    r.Get("/bad-json", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"status\":1,", "application/json"); });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // One byte over the limit, with the full length announced in the headers.
      res.set_content(std::string(Http::kMaxTextBytes + 1, 'x'), "text/plain");
    });
    r.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked reply announces no length, so the client can notice the excess only by counting
      // what arrives.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // With 64 KiB pieces, 16 of them reach exactly 1048576, which is not yet over the limit,
        // so a 17th follows and the body ends up at 1114112 bytes unless the client hangs up
        // first.
        if (offset > Http::kMaxTextBytes) return false;
        std::string chunk(64 * 1024, 'y');
        sink.write(chunk.data(), chunk.size());
        return true;
      });
    });
    r.Get("/closes-early", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // drops the connection after 10 of 1000 bytes
        sink.write("0123456789", 10);
        return true;
      });
    });
    r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Long enough that the request is still in flight when a test unloads its scene or destroys
      // its owner.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content("late", "text/plain");
    });
    // Hostile servers: headers and then nothing, or a byte every two seconds.
    r.Get("/stalls", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain", [this](size_t, size_t, httplib::DataSink&) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
      });
    });
    r.Get("/drips", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
        // A failed write means the client has gone, so the handler ends instead of sleeping on.
        if (!sink.write("x", 1)) return false;
        // 100 sleeps of 20 ms make the two seconds between bytes. Splitting the pause lets the
        // handler notice stopping within about 20 ms.
        for (int i = 0; i < 100 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !stopping;
      });
    });
    // The cut PNG keeps 20 bytes: 8 of signature, 4 of length, 4 of type and 4 of width, so it
    // ends just before the height.
    for (const auto& [path, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"/png-60000", pngDeclaring(60000, 60000)},
             {"/png-12000", pngDeclaring(12000, 12000)},
             {"/png-16000", pngDeclaring(16000, 16000)},
             {"/png-20000", pngDeclaring(20000, 20000)},
             {"/png-4097-wide", pngDeclaring(4097, 1)},
             {"/png-4097-tall", pngDeclaring(1, 4097)},
             {"/jpeg-12000", jpegDeclaring(12000, 12000)},
             {"/jpeg-20000x12000", jpegDeclaring(20000, 12000)},
             {"/jpeg-65535", jpegDeclaring(65535, 65535)},
             {"/gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)},
             {"/png-cut", pngDeclaring(2, 2).substr(0, 20)},
             {"/picture.jpg", jpegOf(5, 4)},
         }) {
      // The handler outlives this temporary list, so it captures its own copy of the bytes and not
      // a reference into the list.
      std::string body = bytes;
      r.Get(path, [body](const httplib::Request&, httplib::Response& res) {
        // The type says nothing about pictures, so the outcome for these paths has to come from
        // the bytes themselves.
        res.set_content(body, "application/octet-stream");
      });
    }
    ASSERT_TRUE(server.start());
  }
  void TearDown() override {
    // Set before the server is stopped, because the stalling and dripping handlers loop until they
    // see it and would otherwise hold up the shutdown.
    stopping = true;
    EngineTest::TearDown();
    server.stop();
  }
  Http& http() { return engine->module<Http>(); }
  // Frames go on until the request is done (the bound only catches a hang).
  bool finish(const HttpRequest& r) {
    // Replies are handed over inside engine->step(), so a request makes no visible progress unless
    // frames run. One that is already done returns without running a frame.
    for (int i = 0; i < 4000 && !r.isDone(); ++i) {
      http().waitForActivity(5);
      engine->step();
    }
    return r.isDone();
  }
  // The request ends as a failure whose error holds errorPart.
  void expectFails(const HttpRequest& r, const std::string& errorPart, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the test that called it, so a loop over cases
    // goes on to the next one.
    ASSERT_TRUE(finish(r)) << what;
    EXPECT_FALSE(r.succeeded()) << what;
    EXPECT_NE(r.error().find(errorPart), std::string::npos) << what << ": " << r.error();
  }

  fixtures::LoopbackServer server;
  // Atomic because the test thread writes it while handler threads read it.
  std::atomic<bool> stopping{false};
  // Guards the three strings below, which handlers write and tests read from different threads.
  std::mutex mu;
  std::string lastTarget, lastBody, lastType;
};

TEST_F(HttpTest, GetSendsTheUrlExactlyAsGiven) {
  // Holds things a tidying client would alter: an & with no ? before it, a lower-case %7e and a
  // /../ step. The user id goes in as a%26b%20c.
  std::string path = "/echo/games/Murrowfield/import/getBoard&user_id=" + percentEncode("a&b c") + "&page=1&hash=" +
                     md5Hex("phone") + "&x=%7e/../y";
  auto r = Http::Get(server.url(path));
  // Even a fast reply cannot show up here, since no frame has run since the call.
  EXPECT_FALSE(r->isDone());
  ASSERT_TRUE(finish(*r));
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->responseCode(), 200);
  std::lock_guard<std::mutex> lock(mu);
  EXPECT_EQ(lastTarget, path);
  EXPECT_EQ(Json::parse(r->text())["status"].toInt(), 1);
}

TEST_F(HttpTest, FormPostIsUrlEncoded) {
  HttpForm form;
  form.AddField("team", "TUR");
  form.AddField("score", "3-1");
  form.AddField("sess_id", "a b&c=d");
  auto r = Http::Post(server.url("/form"), form);
  ASSERT_TRUE(finish(*r));
  EXPECT_TRUE(r->succeeded()) << r->error();
  std::lock_guard<std::mutex> lock(mu);
  // Fields keep the order in which they were added. Inside a value a space becomes %20, not +, and
  // & and = are escaped so that they do not split the field.
  EXPECT_EQ(lastBody, "team=TUR&score=3-1&sess_id=a%20b%26c%3Dd");
  EXPECT_EQ(lastType, "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, TextureDownloadIsDecoded) {
  auto r = Http::GetTexture(server.url("/picture.png"));
  ASSERT_TRUE(finish(*r));
  ASSERT_TRUE(r->succeeded()) << r->error();
  ASSERT_NE(r->texture(), nullptr);
  EXPECT_EQ(r->texture()->width(), 3);
  EXPECT_EQ(r->texture()->height(), 2);
  // PNG is lossless and the picture has one colour, so an exact comparison of a single pixel is
  // enough.
  EXPECT_EQ(Color32::from(r->texture()->GetPixel(0, 0)), (Color32{10, 200, 30, 255}));

  // The transfer itself works here; the request fails because the body is no picture.
  auto notPicture = Http::GetTexture(server.url("/page.html"));
  ASSERT_TRUE(finish(*notPicture));
  EXPECT_NE(notPicture->error().find("cannot decode picture"), std::string::npos);
  EXPECT_EQ(notPicture->texture(), nullptr);
}

// A picture's header is read before anything is decoded: huge declared sizes and other
// formats end the request at once, with no picture-sized allocation.
TEST_F(HttpTest, PicturesAreCheckedBeforeTheyAreDecoded) {
  // The limit holds for each side, not for the area: 4097 x 1 is refused although it has few
  // pixels. Each error names the declared size, which shows that the header was read.
  const FailureCase cases[] = {
      {"/png-60000", "60000 x 60000 pixels, more than 4096 x 4096"},
      {"/png-12000", "12000 x 12000 pixels"},
      {"/png-16000", "16000 x 16000 pixels"},
      {"/png-20000", "20000 x 20000 pixels"},
      {"/png-4097-wide", "4097 x 1 pixels"},
      {"/png-4097-tall", "1 x 4097 pixels"},
      {"/jpeg-12000", "12000 x 12000 pixels"},
      {"/jpeg-20000x12000", "20000 x 12000 pixels"},
      {"/jpeg-65535", "65535 x 65535 pixels"},
      {"/gif", "not a PNG or JPEG image"},
      {"/png-cut", "not a PNG or JPEG image"},
  };
  for (const FailureCase& c : cases) {
    auto r = Http::GetTexture(server.url(c.path));
    expectFails(*r, c.errorPart, c.path);
    EXPECT_EQ(r->texture(), nullptr) << c.path;
  }
  auto jpeg = Http::GetTexture(server.url("/picture.jpg"));
  ASSERT_TRUE(finish(*jpeg));
  ASSERT_TRUE(jpeg->succeeded()) << jpeg->error();
  EXPECT_EQ(jpeg->texture()->width(), 5);
  EXPECT_EQ(jpeg->texture()->height(), 4);
}

TEST(ImageHeaderTest, ReadsTheDeclaredSizeAtTheLimitAndRefusesOddHeaders) {
  struct Case {
    std::string bytes;
    Texture2D::ImageFormat format;
    int width, height;
  };
  // The sizes at the limit must pass, as only larger ones are refused elsewhere. A PNG side may
  // not be zero or reach 0x80000000. The cut JPEG has 24 bytes: 2 of start marker, 18 of JFIF
  // segment and only 4 of the frame header.
  const Case cases[] = {
      {pngDeclaring(4096, 4096), Texture2D::ImageFormat::Png, 4096, 4096},
      {pngOf(3, 2), Texture2D::ImageFormat::Png, 3, 2},
      {jpegOf(7, 3), Texture2D::ImageFormat::Jpeg, 7, 3},
      {jpegDeclaring(4096, 4096), Texture2D::ImageFormat::Jpeg, 4096, 4096},
      {pngDeclaring(0, 5), Texture2D::ImageFormat::None, 0, 0},
      {pngDeclaring(0x80000000u, 1), Texture2D::ImageFormat::None, 0, 0},
      {jpegDeclaring(5, 0), Texture2D::ImageFormat::None, 0, 0},
      {jpegDeclaring(5, 5).substr(0, 24), Texture2D::ImageFormat::None, 0, 0},  // cut inside the frame header
      {std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), Texture2D::ImageFormat::None, 0, 0},  // a scan first
      {std::string("\xFF\xD8junk", 6), Texture2D::ImageFormat::None, 0, 0},
      {"", Texture2D::ImageFormat::None, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(Texture2D::readImageSize(c.bytes.data(), c.bytes.size(), &w, &h), c.format) << c.width << "x" << c.height;
    // For a refused header only the returned format counts; the sizes are not compared.
    if (c.format == Texture2D::ImageFormat::None) continue;
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

// A server that never answers, stalls after the headers or drips its reply ends as a failed
// request under either limit; the service's limits apply to requests without their own.
TEST_F(HttpTest, SilentStalledAndDrippingServersTimeOut) {
  SilentPort silent;
  ASSERT_GT(silent.port(), 0);
  const std::string silentUrl = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
  // Each of the two sets switches the other limit off with a 0, so the error text shows which
  // limit ended the request.
  const HttpLimits whole{.timeoutSeconds = 0.5, .lowSpeedBytesPerSecond = 0};
  const HttpLimits slow{.timeoutSeconds = 0, .lowSpeedBytesPerSecond = 100, .lowSpeedSeconds = 1};
  struct Case {
    std::string url;
    std::optional<HttpLimits> limits;
    const char* errorPart;
  };
  // Used by the last case, which passes no limits of its own and must still time out.
  http().limits = whole;
  const Case cases[] = {
      {silentUrl, whole, "timed out"},
      {silentUrl, slow, "too slow"},
      {server.url("/stalls"), whole, "timed out"},
      {server.url("/stalls"), slow, "too slow"},
      {server.url("/drips"), whole, "timed out"},
      {server.url("/drips"), slow, "too slow"},
      {server.url("/drips"), std::nullopt, "timed out"},
  };
  std::vector<std::shared_ptr<HttpRequest>> reqs;
  // All requests start before the first is awaited, so their waiting times overlap instead of
  // adding up.
  for (const Case& c : cases) reqs.push_back(Http::Get(c.url, nullptr, c.limits));
  for (size_t i = 0; i < reqs.size(); ++i) expectFails(*reqs[i], cases[i].errorPart, cases[i].url);
  // Short limits still let a quick reply through.
  auto quick = Http::Get(server.url("/echo/quick"), nullptr, slow);
  ASSERT_TRUE(finish(*quick));
  EXPECT_TRUE(quick->succeeded()) << quick->error();
}

// Every bad reply is an error value the caller reads.
TEST_F(HttpTest, BadRepliesAreErrorValues) {
  const FailureCase cases[] = {
      {"/nothing-here", "HTTP 404"},
      {"/closes-early", ""},  // transport error text from libcurl
      {"/big", "larger than 1048576"},
      {"/big-chunked", "larger than 1048576"},
  };
  // The temporary shared_ptr lives until the end of the full expression, so the request stays
  // alive while expectFails steps the engine.
  for (const FailureCase& c : cases) expectFails(*Http::Get(server.url(c.path)), c.errorPart, c.path);
  // Nothing is expected to listen on port 1, so the connection itself fails and there is no HTTP
  // status to report.
  auto refused = Http::Get("http://127.0.0.1:1/");
  ASSERT_TRUE(finish(*refused));
  EXPECT_FALSE(refused->error().empty());
}

TEST_F(HttpTest, MalformedJsonReplyIsAnErrorValueToo) {
  auto r = Http::Get(server.url("/bad-json"));
  ASSERT_TRUE(finish(*r));
  // Success describes the transfer only; whether the text is valid JSON is found out by the
  // caller's parse.
  EXPECT_TRUE(r->succeeded());
  std::string why;
  Json j = Json::parse(r->text(), &why);
  EXPECT_FALSE(j.ok());
  EXPECT_FALSE(why.empty());
  // Looking up a key in a failed parse is allowed and gives the fallback.
  EXPECT_EQ(j["status"].toInt(-1), -1);
}

TEST_F(HttpTest, OnlyWebAddressesAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "http://", "javascript:alert(1)"}) {
    auto r = Http::Get(url);
    // Refused inside Get itself: the request is done without a single frame and never goes out.
    EXPECT_TRUE(r->isDone()) << url;
    EXPECT_EQ(r->error(), "not an http or https address") << url;
  }
}

TEST_F(HttpTest, ManyRequestsInFlightAndCallbacksOnTheMainThreadLater) {
  std::vector<std::shared_ptr<HttpRequest>> reqs;
  int called = 0;
  for (int i = 0; i < 8; ++i) {
    reqs.push_back(Http::Get(server.url("/echo/" + std::to_string(i))));
    // Setting the callback after Get is early enough, because it runs during a later step() and
    // not from a network thread.
    reqs.back()->onDone = [&](HttpRequest& r) {
      EXPECT_TRUE(r.succeeded());
      ++called;
    };
  }
  EXPECT_EQ(http().inFlight(), 8);
  // Waiting for one request also moves the others on, so later turns of this loop may find theirs
  // already done.
  for (auto& r : reqs) ASSERT_TRUE(finish(*r));
  EXPECT_EQ(called, 8);
  EXPECT_EQ(http().inFlight(), 0);
}

// Waiting frames: a reply, however late, lands on the frame after its request; a server that
// never answers overruns the wait once, which is logged and turns the wait off.
TEST_F(HttpTest, WaitingFramesTakeEachReplyOnTheNextFrame) {
  // An upper bound and not a fixed delay: the step ends once the replies are in, about 300 ms for
  // the slow ones.
  http().replyWaitSeconds = 30;
  std::vector<std::shared_ptr<HttpRequest>> reqs;
  int called = 0;
  for (const char* path : {"/slow", "/echo/a", "/slow"}) {
    reqs.push_back(Http::Get(server.url(path)));
    reqs.back()->onDone = [&](HttpRequest&) { ++called; };
  }
  engine->step();
  for (auto& r : reqs) EXPECT_TRUE(r->succeeded()) << r->url() << ": " << r->error();
  EXPECT_EQ(reqs[0]->text(), "late");
  EXPECT_EQ(called, 3);
  EXPECT_EQ(http().inFlight(), 0);

  SilentPort silent;
  ASSERT_GT(silent.port(), 0);
  http().replyWaitSeconds = 0.2;
  Log::Capture log;
  auto hung = Http::Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/");
  engine->step();
  EXPECT_FALSE(hung->isDone());
  EXPECT_EQ(http().replyWaitSeconds, 0) << "a hung server stops the wait";
  EXPECT_TRUE(log.contains("replies still missing"));
  // The silent port would keep this request open, so it is aborted, and one more frame takes it
  // out of the count.
  hung->Abort();
  engine->step();
  EXPECT_EQ(http().inFlight(), 0);
}

TEST_F(HttpTest, AResultForAnUnloadedSceneIsDropped) {
  engine->registry().add("Next", 1, [](Scene&) {});
  // Without an owner the request belongs to the current scene and ends with it. The one below has
  // an owner that survives the load, so it must still deliver.
  auto r = Http::Get(server.url("/slow"));
  bool called = false;
  r->onDone = [&](HttpRequest&) { called = true; };
  GameObject* kept = make("Online Root");
  DontDestroyOnLoad(kept);
  auto* owner = kept->AddComponent<Owner>();
  auto survivor = Http::Get(server.url("/slow"), owner);
  ASSERT_TRUE(engine->loadSceneNow("Next"));
  // Dropped during the load itself, as no frame has run in between.
  EXPECT_TRUE(r->isDone());
  EXPECT_NE(r->error().find("dropped"), std::string::npos);
  ASSERT_TRUE(finish(*survivor));
  EXPECT_TRUE(survivor->succeeded()) << survivor->error();
  EXPECT_EQ(survivor->text(), "late");
  // Checked last, after the frames that brought in the other slow reply, so a late callback would
  // have had time to run.
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, AResultForADestroyedOwnerIsDropped) {
  GameObject* g = make("Panel");
  auto* owner = g->AddComponent<Owner>();
  auto r = Http::Get(server.url("/slow"), owner);
  bool called = false;
  r->onDone = [&](HttpRequest&) { called = true; };
  Destroy(g);
  // The frames let the destruction take effect and the request notice it, well before the 300 ms
  // reply would be expected.
  engine->step(2);
  EXPECT_TRUE(r->isDone());
  EXPECT_NE(r->error().find("dropped"), std::string::npos);
  EXPECT_FALSE(called);
}

// ---- JSON ----

TEST(JsonTest, ReadsKeysPositionsAndTextWithoutThrowing) {
  Json j = Json::parse(R"({"status":1,"users":[{"username":"Zoë","score":"120","is_me":0},["7","Ann",95]],
                          "page_count":3,"f":2.5,"big":1e300,"neg":-4})");
  ASSERT_TRUE(j.ok());
  EXPECT_EQ(j["status"].toInt(), 1);
  EXPECT_EQ(j["users"].size(), 2u);
  EXPECT_EQ(j["users"][0]["username"].text(), "Zoë");
  EXPECT_EQ(j["users"][0]["score"].toInt(), 120);        // decimal text read as a number
  EXPECT_EQ(j["users"][1][2].text(), "95");              // a number as its text
  EXPECT_EQ(j["users"][0][1].text(), "120");             // an object's values by position
  EXPECT_EQ(j["f"].text(), "2.5");
  // 2.5 is no whole number and 1e300 fits no int, so both give the fallback instead of a rounded
  // or clipped value.
  EXPECT_EQ(j["f"].toInt(-1), -1);
  EXPECT_EQ(j["big"].toInt(-1), -1);
  EXPECT_EQ(j["neg"].toInt(), -4);
  EXPECT_EQ(j.keys().front(), "status");                 // order as written
  // Missing keys, wrong kinds and walking through non-containers.
  EXPECT_TRUE(j["nope"].isNull());
  // A missing key gives a null value that can be indexed further, so a whole chain needs only one
  // fallback at its end.
  EXPECT_EQ(j["nope"]["deeper"][3].text("-"), "-");
  EXPECT_EQ(j["status"]["x"].size(), 0u);
  EXPECT_EQ(j["users"][99].toInt(7), 7);
  // A negative index counts as out of range; it does not count from the end.
  EXPECT_EQ(j["users"][-1].toInt(7), 7);
  EXPECT_FALSE(j["users"].asString());
  EXPECT_FALSE(j["status"].asBool());
}

TEST(JsonTest, BadTextGivesAnErrorValue) {
  // The 100000 open brackets would exhaust the stack of a parser that recurses without a depth
  // limit; here they must come back as an ordinary error.
  for (std::string bad : {std::string(""), std::string("{"), std::string("[1,2"), std::string("nul"),
                          std::string("{\"a\":1}trailing"), std::string(100000, '['), std::string("\xff\xfe")}) {
    std::string why;
    Json j = Json::parse(bad, &why);
    EXPECT_FALSE(j.ok()) << bad.substr(0, 20);
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(j["status"].toInt(-1), -1);
  }
}

// ---- digests and encoding ----

TEST(HashTest, Md5TestVectors) {
  // The 80 digits are longer than MD5's 64-byte block, so that vector also covers carrying state
  // from one block to the next.
  const std::pair<const char*, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (auto [in, out] : vectors) EXPECT_EQ(md5Hex(in), out) << in;
}

TEST(HashTest, PercentEncodingKeepsOnlyUnreservedBytes) {
  // Encoding works on bytes, not characters: ë is two bytes in UTF-8 and becomes %C3%AB.
  EXPECT_EQ(percentEncode("Zoë & friends/100%?"), "Zo%C3%AB%20%26%20friends%2F100%25%3F");
  EXPECT_EQ(percentEncode("AZaz09-._~"), "AZaz09-._~");
  // The length is given because the text holds a zero byte, which would otherwise end it after the
  // a.
  EXPECT_EQ(percentEncode(std::string("a\0b", 3)), "a%00b");
  EXPECT_EQ(percentEncode("+,;="), "%2B%2C%3B%3D");
}

}  // namespace
