// External links: only the configured ones are opened, each handed to the opener as it is.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace {

struct FakeBrowser : eng::LinkOpener {
  std::vector<std::string>* opened;
  explicit FakeBrowser(std::vector<std::string>* o) : opened(o) {}
  void open(const std::string& url) override { opened->push_back(url); }
};

TEST(Links, OnlyConfiguredLinksOpen) {
  eng::Engine e;
  std::vector<std::string> opened;
  e.setConfig("links.autor1", "https://example.org/a");
  e.setConfig("ad_unit_id", "https://example.org/not-a-link");
  e.openLink("https://example.org/a");  // headless: asked for, opened by nobody
  e.setLinkOpener(std::make_unique<FakeBrowser>(&opened));
  for (const char* url : {"https://example.org/a", "https://example.org/b", "https://example.org/not-a-link", ""})
    eng::openLink(url);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a"}));
  EXPECT_EQ(e.linksAskedFor(), (std::vector<std::string>{"https://example.org/a", "https://example.org/a"}));
}

}  // namespace
