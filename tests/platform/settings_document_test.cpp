// The settings as one JSON document in a storage of texts (the browser's storage on the web):
// kept across runs, written only when the settings flush, a value of the wrong kind refused
// alone, and a damaged document set aside with one warning, never lost to a full storage.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/settings.hpp"
#include "support/stores.hpp"

namespace {

using testing_support::documentIn;
using testing_support::Storage;

int lines(const std::string& said) { return static_cast<int>(std::count(said.begin(), said.end(), '\n')); }

TEST(SettingsDocument, KeptAcrossRunsAsIntegersAndTexts) {
  Storage storage;
  {
    eng::Settings s;
    s.open(documentIn(storage));
    EXPECT_EQ(s.getInt("personagem"), 0) << "nothing stored yet: the defaults";
    s.setInt("personagem", 3);
    s.setString("FASEescolhida", "VER O PESO");
    s.setString("x\"}; alert(1); {\"", "quotes and braces are data");
    s.flush();
  }
  eng::Settings again;
  again.open(documentIn(storage));
  EXPECT_EQ(again.getInt("personagem"), 3);
  EXPECT_EQ(again.getString("FASEescolhida"), "VER O PESO");
  EXPECT_EQ(again.getString("x\"}; alert(1); {\""), "quotes and braces are data");
  EXPECT_EQ(again.all().size(), 3u);
}

TEST(SettingsDocument, WrittenOnlyWhenTheSettingsFlushNotEveryFrame) {
  Storage storage;
  eng::Settings s;
  s.open(documentIn(storage));
  for (int frame = 0; frame < 120; ++frame) {
    s.setInt("ICOARACI", frame % 3 + 2);
    s.tick(1.0 / 60);
  }
  EXPECT_GE(storage.saves, 1);
  EXPECT_LE(storage.saves, 2) << "two seconds of writes make one or two saves, not 120";
  int before = storage.saves;
  s.flush();
  s.sync();
  s.flush();
  EXPECT_LE(storage.saves, before + 1) << "a flush or a sync with nothing changed writes nothing";
}

// Only a document that is not a JSON object of settings is set aside; the game starts from
// defaults, and the fresh document it writes reads cleanly.
TEST(SettingsDocument, ADamagedDocumentIsSetAsideWithOneWarningAndTheGameStartsFromDefaults) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", "{\"personagem\": 3, \"som"},
      {"not an object", "[3, 4]"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    Storage storage;
    storage.items[Storage::kItem] = c.text;
    testing::internal::CaptureStderr();
    eng::Settings s;
    s.open(documentIn(storage));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.all().empty()) << c.what;
    EXPECT_EQ(lines(said), 1) << c.what << ": one line, not " << said;
    EXPECT_NE(said.find("the settings document in the test's storage \"lanerun.settings\" was damaged"),
              std::string::npos)
        << c.what << ": " << said;
    EXPECT_NE(said.find("started from defaults"), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(storage.aside(), std::vector<std::string>{c.text}) << c.what << ": the damaged text is kept as it was";

    s.setInt("som", 2);
    s.flush();
    testing::internal::CaptureStderr();
    eng::Settings again;
    again.open(documentIn(storage));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what << ": the fresh document reads cleanly";
    EXPECT_EQ(again.getInt("som"), 2) << c.what;
  }
}

// One value the game cannot hold is refused alone, as the SQLite store refuses a row: it reads
// as absent with one warning and stays in the document; everything else is read, the player's
// progress first of all.
TEST(SettingsDocument, OneValueOfTheWrongKindReadsAsAbsentAndTheRestIsKept) {
  struct Case {
    const char* what;
    const char* value;
  } cases[] = {
      {"a fraction", "4.0"}, {"a list", "[2]"},         {"too big for an integer", "4294967296"},
      {"a null", "null"},    {"a truth value", "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Storage storage;
    const std::string text = std::string("{\"ICOARACI\": 4, \"musica\": ") + c.value + ", \"FASEescolhida\": \"DOCA\"}";
    storage.items[Storage::kItem] = text;
    testing::internal::CaptureStderr();
    eng::Settings s;
    s.open(documentIn(storage));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_NE(said.find(std::string("the value of \"musica\" is ") + c.value), std::string::npos) << said;
    EXPECT_FALSE(s.has("musica"));
    EXPECT_EQ(s.getInt("ICOARACI"), 4);
    EXPECT_EQ(s.getString("FASEescolhida"), "DOCA");
    EXPECT_TRUE(storage.aside().empty()) << "one bad value does not make the document damaged";
    s.setInt("som", 1);
    s.flush();
    auto doc = nlohmann::json::parse(*storage.document());
    EXPECT_EQ(doc["musica"].dump(), nlohmann::json::parse(c.value).dump()) << "left as it was";
    EXPECT_EQ(doc["som"], 1);
  }
}

// A damaged document may be replaced only once its copy is kept: in a full storage it stays
// where it is, and the game plays on defaults in memory, saying so once.
TEST(SettingsDocument, ADamagedDocumentInAFullStorageStaysWhereItIs) {
  const std::string damaged = "{\"ICOARACI\": 4, \"DOCA\": 3, \"som";
  Storage storage;
  storage.items[Storage::kItem] = damaged;
  storage.capacity = storage.used() + 10;  // no room for a second copy of it
  testing::internal::CaptureStderr();
  eng::Settings s;
  s.open(documentIn(storage));
  s.setInt("som", 1);
  s.flush();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(said), 1) << said;
  EXPECT_NE(said.find("was damaged (not JSON) and cannot be kept aside"), std::string::npos) << said;
  EXPECT_NE(said.find("it is left as it is"), std::string::npos) << said;
  EXPECT_EQ(storage.document(), damaged) << "not replaced by a fresh document";
  EXPECT_TRUE(storage.aside().empty());
  EXPECT_EQ(s.getInt("som"), 1) << "the game plays on in memory";
}

// Damage that comes back keeps only the newest few copies, so that it cannot fill the storage.
TEST(SettingsDocument, DamagedDocumentsKeptAsideAreTheNewestFew) {
  Storage storage;
  const int times = eng::kDocumentsKeptAside + 3;
  for (int i = 1; i <= times; ++i) {
    storage.items[Storage::kItem] = "damaged " + std::to_string(i);
    testing::internal::CaptureStderr();
    eng::Settings s;
    s.open(documentIn(storage));
    testing::internal::GetCapturedStderr();
  }
  std::vector<std::string> kept = storage.aside();
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> newest;
  for (int i = times - eng::kDocumentsKeptAside + 1; i <= times; ++i) newest.push_back("damaged " + std::to_string(i));
  EXPECT_EQ(kept, newest);
}

TEST(SettingsDocument, AStorageThatRefusesWritesIsToldOnceAndTriedAgain) {
  Storage storage;
  eng::Settings s;
  s.open(documentIn(storage));
  storage.refuse = true;
  s.setInt("som", 1);
  testing::internal::CaptureStderr();
  s.flush();
  s.setInt("musica", 1);
  s.flush();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(said), 1) << said;
  EXPECT_TRUE(s.dirty()) << "the keys wait for a storage that takes them";
  storage.refuse = false;
  s.flush();
  EXPECT_FALSE(s.dirty());
  eng::Settings again;
  again.open(documentIn(storage));
  EXPECT_EQ(again.getInt("som"), 1);
  EXPECT_EQ(again.getInt("musica"), 1);
}

TEST(SettingsDocument, AStorageSwitchedOffIsLeftAsItIsAndTheGamePlaysOnDefaultsUnsaved) {
  Storage storage;
  storage.items[Storage::kItem] = "{\"personagem\": 3}";
  storage.switchedOff = true;
  testing::internal::CaptureStderr();
  eng::Settings s;
  s.open(documentIn(storage));
  s.setInt("som", 1);
  s.flush();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.has("som")) << "the game plays on with its settings in memory";
  EXPECT_FALSE(s.has("personagem"));
  EXPECT_EQ(lines(said), 1) << said;
  EXPECT_NE(said.find("cannot be used (the test's storage is switched off)"), std::string::npos) << said;
  EXPECT_NE(said.find("nothing will be saved"), std::string::npos) << said;
  EXPECT_TRUE(storage.aside().empty()) << "a storage that cannot be read is not a damaged one";
  storage.switchedOff = false;
  EXPECT_EQ(storage.document(), "{\"personagem\": 3}") << "what it held is there for a later run";
}

}  // namespace
