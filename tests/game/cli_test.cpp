// The command line as a whole process: errors, traces and replays.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/input.hpp"
#include "support/run.hpp"

using testing_support::runLanerun;

namespace {

// Every case starts the game as a process of its own, so parsing, exit status and printed text are
// checked together. Here says is only a part of the expected message; the rest of the wording is
// pinned by the later tests that compare the whole output.
TEST(CommandLine, BadOptionsPrintOneLineAndExitTwo) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--bogus", "unknown option \"--bogus\""},
      {"--headless --frames -3", "--frames: expected a whole number"},
      {"--headless --dt zero", "--dt: expected a positive number"},
      {"--headless --scene nowhere --frames 1", "unknown scene \"nowhere\""},
      {"--headless --set novalue", "--set: expected KEY=VALUE"},
      {"--headless --frames", "--frames: needs a value"},
      {"--headless --input /nonexistent/replay.txt --frames 1", "cannot read the replay script"},
      {"--headless --config-set ad_load_delay=soon --frames 1", "\"ad_load_delay\": expected seconds"},
      {"--headless --config-set links.autor1=file:///etc/passwd --frames 1", "expected an http(s) address"},
  };
  auto dir = testing_support::tempDir("cli");
  for (const Case& c : cases) {
    auto r = runLanerun("--data-dir " + dir.string() + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    // Counting the newlines catches what find() cannot: a message followed by a usage text, or one
    // that is printed twice, would still contain the expected part.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out;
  }
}

// An empty value is refused, not taken as "not given": an empty --data-dir once wrote to the
// player's own store, and an empty --input, --trace or --record did nothing, silently.
TEST(CommandLine, AnEmptyOptionValueIsRefusedAndNothingIsStored) {
  auto home = testing_support::tempDir("cli-empty");
  // XDG_DATA_HOME is taken out of the environment so that HOME alone decides where a default store
  // would go. If the tester's own value stayed in force, a store could be written there and the
  // check on .local at the end would pass without proving anything.
  const std::string env = "env -u XDG_DATA_HOME HOME=" + home.string() + " ";
  for (const char* opt : {"--data-dir", "--input", "--trace", "--record", "--content", "--config", "--scene",
                          "--screenshot", "--set", "--config-set"}) {
    // The good --set personagem=2 stands before the option under test, so there is something to
    // store if options took effect before all of them were checked. The '' is for the shell, which
    // turns it into an argument of zero length; without the quotes the option would come last with
    // no value, which is another error.
    auto r = runLanerun(std::string("--headless --frames 3 --set personagem=2 ") + opt + " ''", env);
    EXPECT_EQ(r.code, 2) << opt << ": " << r.out;
    EXPECT_EQ(r.out, std::string("lanerun: ") + opt + ": needs a value, found an empty one\n");
  }
  EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "the player's own store was not touched";
}

// The XDG rules hold a relative XDG_DATA_HOME invalid: the store goes under the home folder, not
// under wherever the game was started.
TEST(CommandLine, ARelativeDataHomeIsIgnored) {
  auto dir = testing_support::tempDir("cli-xdg");
  std::filesystem::create_directories(dir / "cwd");
  // The run starts inside dir/cwd, so a relative path taken at its word would make dir/cwd/rel,
  // the folder checked below. No --data-dir is given, as the default place is what is tested, and
  // --set gives the run a value to write, because a new store file is filled only by its first
  // flush.
  auto r = runLanerun("--headless --frames 1 --set personagem=3",
                      "cd " + (dir / "cwd").string() + " && env XDG_DATA_HOME=rel HOME=" + dir.string() + " ");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir / ".local/share/lanerun/settings.db"));
  EXPECT_FALSE(std::filesystem::exists(dir / "cwd/rel"));
  // An absolute one is where the store goes.
  r = runLanerun("--headless --frames 1 --set personagem=3", "env XDG_DATA_HOME=" + (dir / "xdg").string() + " ");
  EXPECT_EQ(r.code, 0) << r.out;
  // An absolute XDG_DATA_HOME takes the place of the whole .local/share part, so
  // lanerun/settings.db comes directly under it.
  EXPECT_TRUE(std::filesystem::exists(dir / "xdg/lanerun/settings.db"));
}

// The edges of the command line that once were taken: each is one line naming what is wrong,
// and exit status 2.
TEST(CommandLine, HostileOptionsAndFilesAreRefusedInOneLine) {
  auto dir = testing_support::tempDir("cli-hostile");
  const std::string d = dir.string();
  // Writes a configuration file and returns the option that names it. It is called while the table
  // below is built, so all the files exist before the first run.
  auto config = [&](const char* name, const std::string& text) {
    testing_support::writeFile(dir / name, text);
    return "--config " + (dir / name).string();
  };
  struct Case {
    std::string args;
    std::string says;  // the whole line
  };
  const Case cases[] = {
      {"--window 4294967360x720", "--window: expected a whole number from 64 to 16384, found \"4294967360\""},
      {"--input " + d, d + ": cannot read the replay script (not a regular file)"},
      {"--input /dev/zero", "/dev/zero: cannot read the replay script (not a regular file)"},
      {"--trace /dev/full", "--trace: cannot write /dev/full: No space left on device"},
      {"--record /dev/full", "--record: cannot write /dev/full: No space left on device"},
      {"--set \"nome=$(printf 'a\\377')\"", "--set: expected KEY=VALUE in UTF-8 text"},
      {"--config " + d, d + ": cannot read the configuration file (not a regular file)"},
      {"--config-set ad_load_delay=nan",
       "--config-set: \"ad_load_delay\": expected seconds from 0 to 3600 or \"never\", found \"nan\""},
      {"--config-set links.autor1=http://",
       "--config-set: \"links.autor1\": expected an http(s) address with a host, found \"http://\""},
      {"--config-set 'links.autor1=https://a.org/\"x'",
       "--config-set: \"links.autor1\": expected an http(s) address with a host, found \"https://a.org/\"x\""},
      {config("nul.json", R"({"links": {"autor1": "https://a.org/\u0000x"}})"),
       d + "/nul.json: \"links.autor1\": expected an http(s) address with a host, found \"https://a.org/\\x00x\""},
      {config("nl.json", R"({"links": {"autor1": "https://a.org/\nx"}})"),
       d + "/nl.json: \"links.autor1\": expected an http(s) address with a host, found \"https://a.org/\\nx\""},
      {config("big.json", "{\"ad_load_delay\": 1e400}"),
       d + "/big.json: bad JSON: number overflow parsing '1e400' at line 1, column 24"},
      {config("twice.json", "{\"ad_load_delay\": 1,\n \"ad_load_delay\": 2}"),
       d + "/twice.json: key \"ad_load_delay\" given twice in one object at line 2, column 2"},
      {config("unknown.json", R"({"ad_delay": 1})"),
       d + "/unknown.json: unknown key \"ad_delay\" (ad_unit_id, ad_load_delay, links)"},
      {config("nan.json", R"({"ad_load_delay": "nan"})"),
       d + "/nan.json: \"ad_load_delay\": expected seconds from 0 to 3600 or \"never\", found \"nan\""},
  };
  for (const Case& c : cases) {
    // All the cases share one store below the temporary folder, so the single --print-settings run
    // after the loop answers for every one of them.
    auto r = runLanerun("--headless --frames 3 --data-dir " + d + "/store " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << ": " << r.out;
    EXPECT_EQ(r.out, "lanerun: " + c.says + "\n") << c.args;
  }
  // Nothing of a refused value was stored: the settings print as they were.
  auto r = runLanerun("--headless --frames 1 --print-settings --data-dir " + d + "/store");
  EXPECT_EQ(r.code, 0) << r.out;
  // An empty object is the whole output, so neither a setting nor a stray message came out of the
  // runs before.
  EXPECT_EQ(r.out, "{}\n");
}

// --option=value is --option value; an option without a value refuses one.
TEST(CommandLine, OptionsTakeTheirValueAfterAnEqualsSignToo) {
  auto dir = testing_support::tempDir("cli-equals");
  // In --set=nome=a=b the first equals sign ends the option's name, the second ends the key, and
  // the third belongs to the value, so nome holds "a=b". The forms with and without the sign are
  // mixed to show that one command line may use both.
  auto r = runLanerun(
      "--headless --frames=2 --scene=slogan --set=nome=a=b --set personagem=3 --print-settings "
      "--data-dir=" +
      dir.string());
  EXPECT_EQ(r.code, 0) << r.out;
  // The number is printed without quotes: personagem=3 was stored as an integer, while a=b stayed
  // a text.
  EXPECT_EQ(r.out, "{\"nome\":\"a=b\",\"personagem\":3}\n");
  struct Case {
    const char* args;
    const char* line;
  } refused[] = {
      {"--headless=yes", "lanerun: --headless: takes no value, found \"yes\"\n"},
      {"--frames=-1", "lanerun: --frames: expected a whole number of at least 0, found \"-1\"\n"},
      {"--bogus=1", "lanerun: unknown option \"--bogus\" (see --help)\n"},
  };
  for (const auto& c : refused) {
    r = runLanerun(std::string("--data-dir ") + dir.string() + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_EQ(r.out, c.line) << c.args;
  }
  r = runLanerun("--version");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string("lanerun ") + LANERUN_VERSION + "\n");
}

TEST(CommandLine, AMalformedAdvertUnitTurnsAdvertsOffAndTheGameGoesOn) {
  auto dir = testing_support::tempDir("cli-ads");
  // Unlike a bad ad_load_delay, which is refused with status 2, a bad unit costs only the adverts:
  // the run has to end with 0 and say so.
  auto r = runLanerun("--headless --frames 3 --config-set ad_unit_id=ca-app-pub-123/456 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("adverts are off"), std::string::npos) << r.out;
}

TEST(CommandLine, TraceHasOneLinePerFrameWithEveryField) {
  auto dir = testing_support::tempDir("cli-trace");
  auto trace = dir / "t.jsonl";
  auto r =
      runLanerun("--headless --scene slogan --frames 120 --trace " + trace.string() + " --data-dir " + dir.string());
  // An assertion, not an expectation: after a failed run there may be no trace to read, and the
  // checks below would only add noise.
  ASSERT_EQ(r.code, 0) << r.out;
  std::istringstream in(testing_support::readFile(trace));
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    // n is both the count of lines read and the frame number expected next, starting at 0, so a
    // missing, repeated or swapped line fails here.
    EXPECT_EQ(j["frame"], n);
    EXPECT_EQ(j["scene"], "slogan");
    // The dots are part of flat key names, not paths into nested objects. contains() must come
    // before the lookups below, because operator[] on a non-const json adds a missing key as null.
    for (const char* k : {"dt", "timeScale", "load", "player.vida", "fase.atvVITORIA", "player.posicao_player",
                          "balao_aviso.texto", "InterstitialAdvert.mInstance", "instaciar_ulmacobra.zerou"})
      EXPECT_TRUE(j.contains(k)) << k;
    EXPECT_TRUE(j["InterstitialAdvert.mInstance"].is_boolean());
    EXPECT_EQ(j["player.posicao_player"].size(), 3u);
    ++n;
  }
  // The loop cannot notice a trace that stops early; this does. Frames 0 to 119 make 120 lines.
  EXPECT_EQ(n, 120);
}

TEST(CommandLine, AReplayGivesTheSameTraceTwice) {
  auto dir = testing_support::tempDir("cli-replay");
  testing_support::writeFile(dir / "replay.txt",
                             "# a few keys and a swipe\n"
                             "5 key a\n10 hold d 4\n12 down 600 300\n13 move 600 340\n14 up\n20 key space\n");
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    auto t = dir / ("t" + std::to_string(i) + ".jsonl");
    // Each run gets its own data folder, d0 or d1, so nothing the first one stores can alter the
    // second. With the same seed and script, the traces have no reason to differ.
    auto r = runLanerun("--headless --scene fase01_1 --frames 240 --seed 7 --input " + (dir / "replay.txt").string() +
                        " --trace " + t.string() + " --data-dir " + (dir / ("d" + std::to_string(i))).string());
    ASSERT_EQ(r.code, 0) << r.out;
    traces[i] = testing_support::readFile(t);
  }
  // Two empty traces would also be equal, so this makes sure there is something to compare.
  EXPECT_GT(traces[0].size(), 1000u);
  EXPECT_EQ(traces[0], traces[1]);
}

TEST(CommandLine, BadReplayLinesNameTheFileAndLine) {
  auto dir = testing_support::tempDir("cli-badreplay");
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"1 key a\n2 key w\n", "replay.txt:2: unknown key \"w\""},
      {"x key a\n", "replay.txt:1: expected a frame number"},
      {"3 jump\n", "replay.txt:1: unknown event \"jump\""},
      {"3 down 10\n", "replay.txt:1: expected X and Y"},
      {"1.5s key a\n2 key d\n", "replay.txt:2: this script times its lines in seconds, this line in the other"},
      {"2 key d\n1.5s key a\n", "replay.txt:2: this script times its lines in frames, this line in the other"},
      {"-1.5s key a\n", "replay.txt:1: expected seconds of play such as 1.250s, found \"-1.5s\""},
      {"1.5xs key a\n", "replay.txt:1: expected seconds of play"},
      {"1.5s hold a 30\n", "replay.txt:1: expected how many seconds to hold the key"},
      {"1.5s hold a 0s\n", "replay.txt:1: a key is held for more than 0 seconds"},
  };
  for (const Case& c : cases) {
    testing_support::writeFile(dir / "replay.txt", c.text);
    auto r =
        runLanerun("--headless --frames 1 --input " + (dir / "replay.txt").string() + " --data-dir " + dir.string());
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  // The unknown key's message lists the keys a script may use: every key the game reads.
  testing_support::writeFile(dir / "replay.txt", "1 key w\n");
  std::string out = runLanerun("--headless --frames 1 --input " + (dir / "replay.txt").string()).out;
  // The expected list comes from the game's own function, so a key added there needs no change
  // here.
  EXPECT_NE(out.find("(" + eng::gameKeyList() + ")"), std::string::npos) << out;
  // The reverse check: each key the list offers is accepted. Two frames are run because they are
  // numbered from 0, and the key comes on frame 1.
  for (std::string_view k : eng::kGameKeys) {
    testing_support::writeFile(dir / "replay.txt", "1 key " + std::string(k) + "\n");
    EXPECT_EQ(
        runLanerun("--headless --frames 2 --input " + (dir / "replay.txt").string() + " --data-dir " + dir.string())
            .code,
        0)
        << k;
  }
  // A click on no button is said and play goes on; the path's bytes cannot break the line.
  testing_support::writeFile(dir / "replay.txt", "1 click Canvas/\x1b[2J\r\xff\n");
  auto r = runLanerun("--headless --frames 3 --scene slogan --input " + (dir / "replay.txt").string() + " --data-dir " +
                      dir.string());
  EXPECT_EQ(r.code, 0) << r.out;
  // The escape byte, the carriage return and the byte 0xff have to appear as the visible texts
  // \x1b, \r and \xff, so a terminal showing the message does not act on them.
  EXPECT_NE(r.out.find("lanerun: click: no button at \"Canvas/\\x1b[2J\\r\\xff\" in scene \"slogan\"\n"),
            std::string::npos)
      << r.out;
}

}  // namespace

namespace {

TEST(CommandLine, ARecordedRunReplaysToTheSameTrace) {
  auto dir = testing_support::tempDir("cli-record");
  auto rec = dir / "played.txt";
  auto t1 = dir / "t1.jsonl", t2 = dir / "t2.jsonl";
  // Everything that shapes play is shared here; the two runs differ only in where the input comes
  // from, the bot or the recording, and in their folders and output files.
  std::string common = " --headless --scene fase01_1 --set personagem=2 --frames 1500 --seed 3";
  auto r1 = runLanerun("--data-dir " + (dir / "d1").string() + common + " --autoplay --record " + rec.string() +
                       " --trace " + t1.string());
  ASSERT_EQ(r1.code, 0) << r1.out;
  std::string script = testing_support::readFile(rec);
  // Without this, a recording with no keys would be noticed only as two long traces that differ.
  EXPECT_NE(script.find(" key "), std::string::npos) << "the bot's keys were recorded:\n" << script;
  auto r2 = runLanerun("--data-dir " + (dir / "d2").string() + common + " --input " + rec.string() + " --trace " +
                       t2.string());
  ASSERT_EQ(r2.code, 0) << r2.out;
  EXPECT_EQ(testing_support::readFile(t1), testing_support::readFile(t2));
}

}  // namespace

namespace {

// A won level recorded in seconds of play at 60 frames a second gives the same outcome
// replayed at 30, 60 and 120: won, the same lives, the same stars, at about the same time.
TEST(CommandLine, ARecordingInSecondsReplaysToTheSameOutcomeAtAnyFrameRate) {
  auto dir = testing_support::tempDir("cli-record-seconds");
  auto rec = dir / "played.txt";
  // The defaults stand for a level that never ended: if no victory or defeat is found in the
  // trace, they are returned as they are.
  struct Outcome {
    bool won = false;
    int lives = -1, stars = -1;
    double seconds = 0;
  };
  // Plays the level at the given frame rate and reads the result from the first traced frame that
  // shows victory or defeat. how adds the source of input, and name keeps the store and trace of
  // each run apart.
  auto play = [&](const std::string& name, int rate, const std::string& how) {
    auto trace = dir / (name + ".jsonl");
    // The frame limit grows with the rate so that each run covers about 100 seconds of play: 3000
    // frames at 30, 12000 at 120. std::to_string keeps six decimals, so a 60th is passed as
    // 0.016667.
    auto r = runLanerun("--headless --scene fase01_1 --set personagem=3 --seed 2 --dt " + std::to_string(1.0 / rate) +
                        " --frames " + std::to_string(100 * rate) + " --data-dir " + (dir / name).string() +
                        " --trace " + trace.string() + " " + how);
    EXPECT_EQ(r.code, 0) << r.out;
    Outcome o;
    std::istringstream lines(testing_support::readFile(trace));
    int frames = 0;
    for (std::string l; std::getline(lines, l);) {
      auto d = nlohmann::json::parse(l);
      // Frames of other scenes are skipped before counting, so frames measures time in the level
      // alone.
      if (d["scene"] != "fase01_1") continue;
      ++frames;
      // The first frames still show the scene before's flags.
      if (frames > 2 && (d["fase.atvVITORIA"] || d["fase.atvDERROTA"])) {
        o.won = d["fase.atvVITORIA"];
        o.lives = d["player.vida"];
        o.stars = d["player.pontuacao"];
        // Dividing by the rate makes runs comparable: 900 frames at 30 and 3600 at 120 are both 30
        // seconds.
        o.seconds = static_cast<double>(frames) / rate;
        break;
      }
    }
    return o;
  };
  const Outcome played = play("bot", 60, "--autoplay --record " + rec.string() + " --record-seconds");
  // The replays are compared with this run, so a level the bot did not win leaves nothing to test.
  ASSERT_TRUE(played.won);
  const std::string script = testing_support::readFile(rec);
  // The s before the space is the unit: "1.250s key a" matches, while a line timed in frames, such
  // as "75 key a", does not.
  ASSERT_NE(script.find("s key "), std::string::npos) << "timed in seconds:\n" << script;
  for (int rate : {30, 60, 120}) {
    SCOPED_TRACE(testing::Message() << rate << " frames a second");
    const Outcome o = play("replay" + std::to_string(rate), rate, "--input " + rec.string());
    EXPECT_TRUE(o.won);
    EXPECT_EQ(o.lives, played.lives);
    EXPECT_EQ(o.stars, played.stars);
    // A key timed in seconds can fall on a slightly different moment at each rate, so the end may
    // shift: 0.1 seconds is 3 frames at 30 and 12 at 120.
    EXPECT_NEAR(o.seconds, played.seconds, 0.1);
  }
}

// Bad data found only when the run gets there: the level select after a won level.
TEST(CommandLine, ASceneThatFailsToBuildDuringPlayEndsTheRunWithItsOneLineError) {
  auto dir = testing_support::tempDir("cli-late");
  // The content is copied because one of its scenes is broken next; the other tests use the
  // original folder.
  std::filesystem::copy(LANERUN_DATA_DIR, dir / "content", std::filesystem::copy_options::recursive);
  // The array and the object are never closed, so the text fails as JSON as soon as the scene is
  // read.
  testing_support::writeFile(dir / "content/scenes/selectFASE.json", "{\"objects\": [");
  // The bot has to win fase01_1 first, since the broken scene is only reached after it. 9000
  // frames is the upper limit for getting there.
  auto r = runLanerun("--headless --content " + (dir / "content").string() + " --data-dir " + (dir / "d").string() +
                      " --scene fase01_1 --set personagem=1 --autoplay --seed 3 --frames 9000");
  EXPECT_EQ(r.code, 2) << r.out;
  // The error must be the only output, even though it comes in the middle of play and not from the
  // command line.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  EXPECT_NE(r.out.find("lanerun: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scenes/selectFASE.json: bad JSON"), std::string::npos) << r.out;
}

}  // namespace
