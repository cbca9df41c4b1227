// External links: only the configured ones are opened, each handed to the opener as it is.

#include <gtest/gtest.h>

#include "platform/core/datafile.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/warn.hpp"

namespace {

// The engine takes the opener as a unique_ptr, so the test keeps no hold on it; the log lives in a
// vector of the test's own, which must outlast the last call to open.
struct FakeBrowser : eng::LinkOpener {
  std::vector<std::string>* opened;
  explicit FakeBrowser(std::vector<std::string>* o) : opened(o) {}
  void open(const std::string& url) override { opened->push_back(url); }
};

// eng::openLink is given no engine, yet answers from e's configuration and opener. A link goes
// through only if it is the value of a "links." key and its host is no placeholder.
TEST(Links, OnlyConfiguredLinksToRealPagesOpen) {
  eng::Engine e;
  std::vector<std::string> opened;
  e.setConfig("links.autor1", "https://corremano.com.br/a");
  e.setConfig("links.autor2", "https://lanerun.example.org/autores/2");
  // A configured address under a key without the "links." prefix, so the loop below expects it to
  // be refused.
  e.setConfig("ad_unit_id", "https://corremano.com.br/not-a-link");
  // With no opener set the call still returns true and is noted, which is why linksAskedFor ends
  // with two entries while the browser saw one.
  EXPECT_TRUE(e.openLink("https://corremano.com.br/a"));  // headless: asked for, opened by nobody
  e.setLinkOpener(std::make_unique<FakeBrowser>(&opened));
  // Only the first address returns true: /b is under no key, and autores/2 is configured but sits
  // on a placeholder host.
  for (const char* url : {"https://corremano.com.br/a", "https://corremano.com.br/b",
                          "https://corremano.com.br/not-a-link", "https://lanerun.example.org/autores/2", ""})
    EXPECT_EQ(eng::openLink(url), url == std::string("https://corremano.com.br/a")) << url;
  {
    eng::HeardWarnings heard;
    eng::openLink("https://lanerun.example.org/autores/2");
    EXPECT_TRUE(heard.lines().empty()) << "a placeholder, as shipped, is no error";
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://corremano.com.br/a"}));
  // Refused addresses leave no entry here.
  EXPECT_EQ(e.linksAskedFor(), (std::vector<std::string>{"https://corremano.com.br/a", "https://corremano.com.br/a"}));
}

// The names kept for examples and tests name no real page, at any depth, in any case.
TEST(Links, AddressesOnTheNamesKeptForExamplesArePlaceholders) {
  // The host alone decides, whatever its letter case, subdomain, port, path, query or fragment.
  for (const char* url : {"https://example.org/", "https://lanerun.example.org/autores/1", "http://EXAMPLE.COM",
                          "https://a.example.net:8080/x", "https://estudio.test/", "http://x.invalid/?a",
                          "http://localhost/", "https://site.example#top"})
    EXPECT_TRUE(eng::isPlaceholderLink(url)) << url;
  // Near misses that a plain text search would catch: myexample.org has no dot before "example",
  // example.org.br continues past the name, and a.org has it only in the path.
  for (const char* url : {"https://corremano.com.br/", "https://myexample.org/", "https://example.org.br/",
                          "https://testes.com/", "https://a.org/example.org", "https://www.instagram.com/x"})
    EXPECT_FALSE(eng::isPlaceholderLink(url)) << url;
}

}  // namespace

namespace {

// A link is handed to the browser whole, as one argument: only a real web address with a host
// is one, whatever else the configuration holds.
TEST(Links, OnlyWebAddressesWithAHostAreLinks) {
  const char* good[] = {"https://lanerun.example.org/autores/1", "http://a.b:8080/x?y=1&z=(2)#top",
                        "https://x.org/caf%C3%A9", "http://192.168.0.1/", "https://a-b.c"};
  for (const char* url : good) EXPECT_TRUE(eng::isWebLink(url)) << url;
  // These are std::string because one entry holds a NUL, which would end a C string early: its
  // explicit length 15 is 13 characters of address, the NUL and the x. The last entry passes
  // kMaxLinkLength by the 14 characters of its prefix.
  const std::string bad[] = {"http://",
                             "https://",
                             "https:///x",
                             "http://a b.org/",
                             "http://a.org/a b",
                             "http://a.org/\"x",
                             "http://a.org/'x",
                             "http://a.org/\nx",
                             std::string("http://a.org/\0x", 15),
                             "http://user@a.org/",
                             "http://-a.org/",
                             "http://a-.org/",
                             "http://a..org/",
                             "http://a.org./",
                             "http://a.org:0/",
                             "http://a.org:99999/",
                             "http://a.org:/",
                             "http://a.org/%zz",
                             "http://a.org\\x",
                             "http://\xc3\xa9.org/",
                             "ftp://a.org/",
                             "javascript:alert(1)",
                             " https://a.org/",
                             "https://a.org/" + std::string(eng::kMaxLinkLength, 'x')};
  for (const std::string& url : bad) EXPECT_FALSE(eng::isWebLink(url)) << eng::oneLine(url);
}

TEST(Links, AConfiguredLinkThatIsNoWebAddressIsNotOpened) {
  eng::Engine e;
  std::vector<std::string> opened;
  e.setLinkOpener(std::make_unique<FakeBrowser>(&opened));
  // The address is configured, so its refusal can only come from its form, here the space.
  e.setConfig("links.autor1", "http://a.org/x y");
  eng::HeardWarnings heard;
  eng::openLink("http://a.org/x y");
  // Unlike a placeholder, which is refused silently, a malformed link gives exactly one warning,
  // quoting the address.
  EXPECT_EQ(heard.lines(), std::vector<std::string>{"refused to open \"http://a.org/x y\": not a web address"});
  EXPECT_TRUE(opened.empty());
}

}  // namespace
