// The settings as one JSON document in a slot of text (the browser's storage on the web):
// kept across runs, written only when the settings flush, and a damaged document set aside
// with one warning, the game starting from defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/settings.hpp"

namespace {

// What the browser's storage holds, shared by the runs of one test as by a page and its reload.
struct Storage {
  std::optional<std::string> text;
  std::vector<std::string> aside;
  int saves = 0;
  bool refuse = false;
  bool switchedOff = false;  // reads fail as a browser's storage blocked with the site's cookies
};

class MemorySlot : public eng::TextSlot {
 public:
  explicit MemorySlot(Storage& s) : s_(s) {}
  Loaded load() override {
    if (s_.switchedOff) return {std::nullopt, "the test's storage is switched off"};
    return {s_.text, {}};
  }
  bool save(const std::string& text) override {
    if (s_.refuse || s_.switchedOff) return false;
    s_.text = text;
    ++s_.saves;
    return true;
  }
  std::string keepAside(const std::string& text) override {
    s_.aside.push_back(text);
    return "the test's aside slot";
  }
  std::string name() const override { return "the test's storage"; }

 private:
  Storage& s_;
};

std::unique_ptr<eng::SettingsStore> store(Storage& s) { return eng::documentStore(std::make_unique<MemorySlot>(s)); }

TEST(SettingsDocument, KeptAcrossRunsAsIntegersAndTexts) {
  Storage storage;
  {
    eng::Settings s;
    s.open(store(storage));
    EXPECT_EQ(s.getInt("personagem"), 0) << "nothing stored yet: the defaults";
    s.setInt("personagem", 3);
    s.setString("FASEescolhida", "VER O PESO");
    s.setString("x\"}; alert(1); {\"", "quotes and braces are data");
    s.flush();
  }
  eng::Settings again;
  again.open(store(storage));
  EXPECT_EQ(again.getInt("personagem"), 3);
  EXPECT_EQ(again.getString("FASEescolhida"), "VER O PESO");
  EXPECT_EQ(again.getString("x\"}; alert(1); {\""), "quotes and braces are data");
  EXPECT_EQ(again.all().size(), 3u);
}

TEST(SettingsDocument, WrittenOnlyWhenTheSettingsFlushNotEveryFrame) {
  Storage storage;
  eng::Settings s;
  s.open(store(storage));
  for (int frame = 0; frame < 120; ++frame) {
    s.setInt("ICOARACI", frame % 3 + 2);
    s.tick(1.0 / 60);
  }
  EXPECT_GE(storage.saves, 1);
  EXPECT_LE(storage.saves, 2) << "two seconds of writes make one or two saves, not 120";
  int before = storage.saves;
  s.flush();
  s.flush();
  EXPECT_LE(storage.saves, before + 1) << "a flush with nothing changed writes nothing";
}

TEST(SettingsDocument, ADamagedDocumentIsSetAsideWithOneWarningAndTheGameStartsFromDefaults) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", "{\"personagem\": 3, \"som"},
      {"not an object", "[3, 4]"},
      {"a fraction", "{\"personagem\": 1.5}"},
      {"a list as a value", "{\"personagem\": [3]}"},
      {"too big for an integer", "{\"personagem\": 4294967296}"},
      {"a null", "{\"personagem\": null}"},
  };
  for (const Case& c : cases) {
    Storage storage;
    storage.text = c.text;
    testing::internal::CaptureStderr();
    eng::Settings s;
    s.open(store(storage));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.all().empty()) << c.what;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": one line, not " << said;
    EXPECT_NE(said.find("the test's storage was damaged"), std::string::npos) << c.what << ": " << said;
    EXPECT_NE(said.find("started from defaults"), std::string::npos) << c.what << ": " << said;
    ASSERT_EQ(storage.aside.size(), 1u) << c.what;
    EXPECT_EQ(storage.aside[0], c.text) << c.what << ": the damaged text is kept as it was";

    s.setInt("som", 2);
    s.flush();
    testing::internal::CaptureStderr();
    eng::Settings again;
    again.open(store(storage));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what << ": the fresh document reads cleanly";
    EXPECT_EQ(again.getInt("som"), 2) << c.what;
  }
}

TEST(SettingsDocument, AStorageThatRefusesWritesIsToldOnceAndTriedAgain) {
  Storage storage;
  eng::Settings s;
  s.open(store(storage));
  storage.refuse = true;
  s.setInt("som", 1);
  testing::internal::CaptureStderr();
  s.flush();
  s.setInt("musica", 1);
  s.flush();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(s.dirty()) << "the keys wait for a storage that takes them";
  storage.refuse = false;
  s.flush();
  EXPECT_FALSE(s.dirty());
  eng::Settings again;
  again.open(store(storage));
  EXPECT_EQ(again.getInt("som"), 1);
  EXPECT_EQ(again.getInt("musica"), 1);
}

TEST(SettingsDocument, AStorageSwitchedOffIsLeftAsItIsAndTheGamePlaysOnDefaultsUnsaved) {
  Storage storage;
  storage.text = "{\"personagem\": 3}";
  storage.switchedOff = true;
  testing::internal::CaptureStderr();
  eng::Settings s;
  s.open(store(storage));
  s.setInt("som", 1);
  s.flush();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.has("som")) << "the game plays on with its settings in memory";
  EXPECT_FALSE(s.has("personagem"));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("cannot be used (the test's storage is switched off)"), std::string::npos) << said;
  EXPECT_NE(said.find("nothing will be saved"), std::string::npos) << said;
  EXPECT_TRUE(storage.aside.empty()) << "a storage that cannot be read is not a damaged one";
  storage.switchedOff = false;
  EXPECT_EQ(storage.text, "{\"personagem\": 3}") << "what it held is there for a later run";
}

}  // namespace
