// Loading and saving configuration files: raw and Intel HEX, the refusals,
// the atomic save, and the order of the two fixed local commands.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "ConfigFile.h"
#include "HexText.h"
#include "ReadOnlyMount.h"
#include "TestFiles.h"

namespace {

// Builds a record that loads and round-trips while holding bytes that a text-mode or line-ending
// conversion would alter. Tests compare whole records against it byte for byte.
EEConfig KnownRecord()
{
    EEConfig record;
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    // Every offset first gets i*7+1 cut to a byte (byte 3 holds 22, byte 40 holds 281 & 0xFF =
    // 25), so a shifted or dropped byte changes the comparison.
    for (size_t i = 0; i < EECONFIG_SIZE; ++i)
        bytes[i] = uint8_t(i * 7 + 1);
    // The fields are set after the pattern, so they replace whatever the loop put at their
    // offsets. A wrong identifier makes a load refuse the file (see the refusal cases).
    record.Id = EECONFIG_ID;
    record.StickRange = 1000;
    // 0x1A0D puts the bytes 0x1A and 0x0D into the record once more, this time inside a field.
    record.CurrentGain = 0x1A0D;
    // Bytes that text-mode handling would change.
    bytes[10] = 0x0A;
    bytes[11] = 0x0D;
    bytes[12] = 0x1A;
    bytes[13] = 0x0D;
    bytes[14] = 0x0A;
    bytes[EECONFIG_SIZE - 1] = 0x1A;
    // Assigned last, so the end marker replaces any byte written above at the same offset.
    record.Crc = EECONFIG_END_MARKER;
    return record;
}

// Sets every byte, padding included. Tests fill a record with 0xEE before a load, so a refused
// load can be seen to leave it untouched byte for byte.
EEConfig Filled(uint8_t value)
{
    EEConfig record;
    std::memset(&record, value, sizeof record);
    return record;
}

// The record's memory as it stands, which is the exact content a raw file must hold.
std::string Bytes(const EEConfig& record) { return std::string(reinterpret_cast<const char*>(&record), sizeof record); }

// Compares memory, so padding and every byte of every field count.
bool Same(const EEConfig& a, const EEConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Records the fixed commands run, with what the test wants to see at the time.
struct CommandLog {
    // Each command string, in call order. Tests compare it to see which command ran and how often.
    std::vector<std::string> commands;
    // Called inside the runner at the moment a command runs, so a test can inspect or change the
    // file between the steps of a load or save.
    std::function<void()> during;
    // The lambda captures this, so the log must outlive every load or save that is handed this
    // runner; the fixture's member log does.
    LocalCommandRunner Runner()
    {
        return [this](const char* command) {
            commands.emplace_back(command);
            if (during)
                during();
        };
    }
};

// Each test gets a fresh folder. Load and Save pass the full path for the file and the bare name,
// which decides whether a command runs.
class ConfigFileTest : public ::testing::Test {
protected:
    TempDir dir{"esc-files"};
    CommandLog log;

    bool Load(const std::string& name, EEConfig& record, ConfigFileError& error)
    {
        return LoadConfigFile(dir / name, name, record, error, log.Runner());
    }
    bool Save(const std::string& name, const EEConfig& record, ConfigFileError& error)
    {
        return SaveConfigFile(dir / name, name, record, error, log.Runner());
    }
    // Sorted by byte value, so uppercase comes first ("x.HEX" before "x.Hex" before "x.hex") and
    // no check depends on directory order.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Only an all-lowercase or all-uppercase ".hex" ending saves as Intel HEX, and ".hex" alone
// counts. Mixed case, ".hex" inside the name, a bare "hex" and the empty name all save raw.
TEST(ConfigFileNames, FormAndCommandDecisions)
{
    EXPECT_TRUE(SavesAsIntelHex("a.hex"));
    EXPECT_TRUE(SavesAsIntelHex("a.HEX"));
    EXPECT_TRUE(SavesAsIntelHex(".hex"));
    for (const char* raw : {"a.Hex", "a.hEX", "unnamed.qcf", "hex", "a.hex.qcf", ""})
        EXPECT_FALSE(SavesAsIntelHex(raw)) << raw;
    // The command names match only exactly. A different case, an uppercase extension, a trailing
    // blank or any extra character makes it another name.
    EXPECT_TRUE(IsReadHookName("conf_in.qcf"));
    EXPECT_TRUE(IsWriteHookName("conf_out.qcf"));
    for (const char* other : {"Conf_in.qcf", "conf_in.QCF", "conf_in.qcf ", "xconf_in.qcf", "conf_in"})
        EXPECT_FALSE(IsReadHookName(other)) << other;
    for (const char* other : {"Conf_out.qcf", "conf_out.qcf.bak", "conf_in.qcf"})
        EXPECT_FALSE(IsWriteHookName(other)) << other;
}

// The name decides the saved form. "x.Hex" gets the same raw bytes as "unnamed.qcf", while "x.hex"
// and "x.HEX" get Intel HEX text.
TEST_F(ConfigFileTest, SavesRawAndHexFormsByName)
{
    const EEConfig record = KnownRecord();
    ConfigFileError error;
    ASSERT_TRUE(Save("unnamed.qcf", record, error));
    EXPECT_EQ(ReadBytes(dir / "unnamed.qcf"), Bytes(record));
    ASSERT_TRUE(Save("x.Hex", record, error));
    EXPECT_EQ(ReadBytes(dir / "x.Hex"), Bytes(record));
    for (const char* name : {"x.hex", "x.HEX"}) {
        ASSERT_TRUE(Save(name, record, error));
        const std::string text = ReadBytes(dir / name);
        EXPECT_EQ(text, ConfigFileContent(record, true));
        // 26 line ends: 386 bytes in 16-byte data lines make 24 full lines and one of 2 bytes,
        // followed by the end record.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
        EXPECT_TRUE(text.ends_with("\n:00000001FF\n"));
    }
    // None of these names is a command name, so nothing runs.
    EXPECT_TRUE(log.commands.empty());
    // Four distinct files, since their case differs, and no temporary file from the saves remains
    // beside them.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"unnamed.qcf", "x.HEX", "x.Hex", "x.hex"}));
}

// Each form must carry the CR, LF and 0x1A bytes of KnownRecord through a save and a load
// unchanged.
TEST_F(ConfigFileTest, BothFormsRoundTripAwkwardBytes)
{
    const EEConfig record = KnownRecord();
    for (const char* name : {"a.qcf", "a.hex"}) {
        ConfigFileError error;
        ASSERT_TRUE(Save(name, record, error)) << name;
        // Filled with 0xEE first, so any byte the load fails to write shows up as a mismatch.
        EEConfig back = Filled(0xEE);
        ASSERT_TRUE(Load(name, back, error)) << name << " " << int(error.kind);
        EXPECT_TRUE(Same(back, record)) << name;
    }
}

// ---- loads that are refused: the record stays, the reason is named ----------

struct RefusedLoad {
    // The test name, which is also all that PrintTo shows for the case.
    const char* name;
    // Creates the file, folder or FIFO at the path before the load, or leaves the path absent.
    std::function<void(const std::filesystem::path&)> make;
    ConfigFileError::Kind kind;
    // Kept as a pointer to a wide literal, so *c.reason tests for the empty case.
    const wchar_t* reason;  // English; empty: not compared
};

// Prints only the name, so gtest's output does not dump the lambda and the reason's bytes.
void PrintTo(const RefusedLoad& c, std::ostream* os) { *os << c.name; }

// Repeats one text line and cuts it to exactly size bytes, so Text(386) has a record's size and is
// refused only for what it holds.
std::string Text(std::size_t size)
{
    std::string text;
    while (text.size() < size)
        text += "This is a README, not a configuration.\n";
    return text.substr(0, size);
}

std::string HexWithConflict()
{
    std::string text = ConfigFileContent(KnownRecord(), true);
    const std::string end = ":00000001FF\n";
    // Byte 5 once more, with another value.
    return text.substr(0, text.size() - end.size()) + HexLine(0, 5, {0x55}) + "\n" + end;
}

class ConfigFileRefusals : public ::testing::TestWithParam<RefusedLoad> {};

TEST_P(ConfigFileRefusals, LeaveTheRecordAndNameTheReason)
{
    const RefusedLoad& c = GetParam();
    TempDir dir{"esc-refused"};
    const std::filesystem::path path = dir / "file.qcf";
    // Each case's lambda makes the path. "Missing" leaves it absent.
    c.make(path);
    EEConfig loaded = Filled(0xEE);
    ConfigFileError error;
    bool ran = false;
    // The name given is the read-command name although the path is file.qcf. The runner only
    // records whether it was called.
    EXPECT_FALSE(LoadConfigFile(path, "conf_in.qcf", loaded, error, [&](const char*) { ran = true; }));
    // The hex sub-kind is printed too, so a failure tells Intel HEX refusals apart.
    EXPECT_EQ(error.kind, c.kind) << int(error.kind) << " " << int(error.hex.kind);
    // A refused load leaves every byte of the record as it was.
    EXPECT_TRUE(Same(loaded, Filled(0xEE)));
    const std::wstring reason = ConfigFileReason(error, Language::English);
    // Both languages must give a reason, even where the English text is not compared.
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(ConfigFileReason(error, Language::German).empty());
    if (*c.reason) {
        EXPECT_EQ(reason, c.reason);
    }
    // A folder or FIFO is refused without the command running.
    if (c.kind == ConfigFileError::NotRegular) {
        EXPECT_FALSE(ran);
    }
}

// Size comes before the identifier: text of any size other than 386 is WrongSize, and text of
// exactly 386 is NotARecord. Misplaced, conflicting or absent input each gets its own kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFileRefusals,
    ::testing::Values(
        RefusedLoad{"Empty", [](auto& p) { WriteBytes(p, ""); }, ConfigFileError::WrongSize,
                    L"the file holds 0 bytes, a configuration holds exactly 386"},
        RefusedLoad{"ShortRecord", [](auto& p) { WriteBytes(p, Bytes(KnownRecord()).substr(0, 385)); },
                    ConfigFileError::WrongSize, L"the file holds 385 bytes, a configuration holds exactly 386"},
        RefusedLoad{"TextBelow386", [](auto& p) { WriteBytes(p, Text(200)); }, ConfigFileError::WrongSize, L""},
        RefusedLoad{"TextOf386", [](auto& p) { WriteBytes(p, Text(386)); }, ConfigFileError::NotARecord,
                    L"its 386 bytes are not an ESC configuration (wrong identifier)"},
        RefusedLoad{"TextOf5000", [](auto& p) { WriteBytes(p, Text(5000)); }, ConfigFileError::WrongSize,
                    L"the file holds 5000 bytes, a configuration holds exactly 386"},
        RefusedLoad{"RecordAndOneByteMore", [](auto& p) { WriteBytes(p, Bytes(KnownRecord()) + "X"); },
                    ConfigFileError::WrongSize, L"the file holds 387 bytes, a configuration holds exactly 386"},
        RefusedLoad{"RecordWithWrongId",
                    [](auto& p) {
                        // The size is right and only the identifier differs, so this is NotARecord
                        // rather than WrongSize.
                        EEConfig record = KnownRecord();
                        record.Id = 0xFB;
                        WriteBytes(p, Bytes(record));
                    },
                    ConfigFileError::NotARecord, L""},
        // The same rule for both forms.
        RefusedLoad{"HexRecordWithWrongId",
                    [](auto& p) {
                        // The same wrong identifier written as Intel HEX is refused with the same
                        // kind and text as in the raw form.
                        EEConfig record = KnownRecord();
                        record.Id = 0x00;
                        WriteBytes(p, ConfigFileContent(record, true));
                    },
                    ConfigFileError::NotARecord, L"its 386 bytes are not an ESC configuration (wrong identifier)"},
        RefusedLoad{"RandomBytes",
                    [](auto& p) {
                        // 4096 bytes from a fixed-seed generator, the same on every run. The first
                        // byte, set like an identifier, does not help, because the size is wrong.
                        std::string bytes(4096, '\0');
                        uint32_t x = 12345;
                        for (char& b : bytes) {
                            // Each step updates the 32-bit state with unsigned wraparound, and its
                            // top 8 bits become the byte.
                            x = x * 1103515245u + 12345u;
                            b = char(x >> 24);
                        }
                        bytes[0] = char(0xFA);  // an Id as a record has it
                        WriteBytes(p, bytes);
                    },
                    ConfigFileError::WrongSize, L""},
        RefusedLoad{"HexWithByteOrderMark",
                    [](auto& p) { WriteBytes(p, "\xEF\xBB\xBF" + ConfigFileContent(KnownRecord(), true)); },
                    ConfigFileError::HexNotAtStart,
                    L"it holds Intel HEX text that does not begin at its first byte (a byte-order mark or a "
                    L"blank line comes first)"},
        RefusedLoad{"HexBehindABlankLine",
                    [](auto& p) { WriteBytes(p, "\r\n" + ConfigFileContent(KnownRecord(), true)); },
                    ConfigFileError::HexNotAtStart, L""},
        RefusedLoad{"HexGivingAByteTwoValues", [](auto& p) { WriteBytes(p, HexWithConflict()); },
                    ConfigFileError::Hex,
                    L"line 26 gives byte 5 of the configuration a value other than an earlier line"},
        RefusedLoad{"Folder", [](auto& p) { std::filesystem::create_directory(p); }, ConfigFileError::NotRegular,
                    L"Reason: it is not a regular file"},
        RefusedLoad{"Fifo", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ConfigFileError::NotRegular,
                    L"Reason: it is not a regular file"},
        RefusedLoad{"Missing", [](auto&) {}, ConfigFileError::Open, L"Reason: No such file or directory"}),
    [](const ::testing::TestParamInfo<RefusedLoad>& info) { return std::string(info.param.name); });

// One load rule for both forms: a file holds exactly one record. The same
// content as raw bytes and as Intel HEX, side by side, with the result of
// each: loaded (no reason), or refused with its reason and the record kept.
TEST_F(ConfigFileTest, OneRecordExactlyInBothForms)
{
    const EEConfig record = KnownRecord();
    const std::string one = Bytes(record);
    // 772 bytes: two records back to back.
    const std::string two = one + one;
    // One byte short: 385 bytes.
    const std::string shorter = one.substr(0, 385);
    // The Intel HEX form of any byte string, so the same content can be given in both forms.
    auto hex = [](const std::string& bytes) {
        return MakeIntelHexFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 16, 0);
    };
    struct Side {
        std::string content;
        const wchar_t* en;  // nullptr: loads
        // The German reason, compared only when en is set.
        const wchar_t* de;
    };
    struct Case {
        const char* name;
        Side raw;
        Side hex;
    };
    const Case cases[] = {
        {"one record", {one, nullptr, nullptr}, {hex(one), nullptr, nullptr}},
        {"two records",
         {two, L"the file holds 772 bytes, a configuration holds exactly 386",
          L"die Datei hat 772 Bytes, eine Konfiguration hat genau 386"},
         {hex(two), L"line 25 holds data beyond the 386 bytes of a configuration",
          L"Zeile 25 enthält Daten jenseits der 386 Bytes einer Konfiguration"}},
        {"data after the end",
         {one + "data", L"the file holds 390 bytes, a configuration holds exactly 386",
          L"die Datei hat 390 Bytes, eine Konfiguration hat genau 386"},
         {hex(one) + hex(one), L"line 27 follows the end record, where a configuration file ends",
          L"Zeile 27 folgt auf den Ende-Datensatz, mit dem eine Konfigurations-Datei endet"}},
        {"short",
         {shorter, L"the file holds 385 bytes, a configuration holds exactly 386",
          L"die Datei hat 385 Bytes, eine Konfiguration hat genau 386"},
         {hex(shorter), L"no record holds byte 385 of the configuration",
          L"kein Datensatz enthält Byte 385 der Konfiguration"}},
    };
    for (const Case& c : cases) {
        // Each case is loaded once from file.qcf with the raw content and once from file.hex with
        // the hex content.
        for (const auto& [name, side] : {std::pair{"file.qcf", c.raw}, std::pair{"file.hex", c.hex}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + name);
            WriteBytes(dir / name, side.content);
            // Filled first, so a refusal can be checked to leave the record untouched.
            EEConfig loaded = Filled(0xEE);
            ConfigFileError error;
            const bool ok = Load(name, loaded, error);
            // A null English reason marks content that must load to exactly KnownRecord.
            if (!side.en) {
                EXPECT_TRUE(ok) << ConfigFileReason(error, Language::English);
                EXPECT_TRUE(Same(loaded, record));
                continue;
            }
            // A refusal keeps the record and gives the listed reason in each language.
            EXPECT_FALSE(ok);
            EXPECT_TRUE(Same(loaded, Filled(0xEE)));
            EXPECT_EQ(ConfigFileReason(error, Language::English), side.en);
            EXPECT_EQ(ConfigFileReason(error, Language::German), side.de);
        }
    }
}

// Exactly one plausible raw record; Intel HEX as other tools write it: an
// extended address of zero and 32-byte records, CR LF after records of 255
// bytes, blanks and tabs at the end of lines, a byte repeated with its value.
TEST_F(ConfigFileTest, GoodFilesLoad)
{
    const EEConfig record = KnownRecord();
    const std::string bytes = Bytes(record);
    const std::vector<uint8_t> image(bytes.begin(), bytes.end());
    // tool.hex opens with an extended address record of zero. long.hex puts the 386 bytes into a
    // line of 255 and one of 131. blanks.hex ends its lines with blanks and a tab. repeat.hex
    // gives byte 5 again with the same value, unlike HexWithConflict, which is refused.
    const std::pair<const char*, std::string> files[] = {
        {"exact.qcf", bytes},
        {"tool.hex", JoinLines({HexLine(4, 0, {0, 0})}, "\r\n") + JoinLines(HexDataLines(image, 32), "\r\n") +
                         ":00000001FF\r\n"},
        {"long.hex", JoinLines(HexDataLines(image, 255), "\r\n") + ":00000001FF\r\n"},
        {"blanks.hex", JoinLines(HexDataLines(image, 16), "  \t\n") + ":00000001FF \n"},
        {"repeat.hex", JoinLines(HexDataLines(image, 16)) + HexLine(0, 5, {image[5]}) + "\n:00000001FF\n"},
    };
    for (const auto& [name, text] : files) {
        WriteBytes(dir / name, text);
        EEConfig loaded = Filled(0xEE);
        ConfigFileError error;
        // Kind and hex sub-kind are printed to show why a good file was refused.
        EXPECT_TRUE(Load(name, loaded, error)) << name << " " << int(error.kind) << " " << int(error.hex.kind);
        EXPECT_TRUE(Same(loaded, record)) << name;
    }
}

// A record whose values are not plausible (as an ESC may hold it) loads in
// both forms: what the tool saves, it loads.
TEST_F(ConfigFileTest, ImplausibleRecordLoadsInBothForms)
{
    // With the identifier right, a zero gain and a zero stick range still save and load unchanged.
    EEConfig record = KnownRecord();
    record.CurrentGain = 0;
    record.StickRange = 0;
    for (const char* name : {"implausible.qcf", "implausible.hex"}) {
        ConfigFileError error;
        ASSERT_TRUE(Save(name, record, error)) << name;
        EEConfig back = Filled(0xEE);
        EXPECT_TRUE(Load(name, back, error)) << name << " " << int(error.kind);
        EXPECT_TRUE(Same(back, record)) << name;
    }
}

// A record without the identifier would not load again: it is not saved.
TEST_F(ConfigFileTest, SaveRefusesARecordWithoutItsIdentifier)
{
    // Without the identifier nothing is written: an existing file keeps its bytes, a new name gets
    // no file, and the write-command name runs no command.
    EEConfig record = KnownRecord();
    record.Id = 0;
    WriteBytes(dir / "old.qcf", "old");
    for (const char* name : {"old.qcf", "new.hex", "conf_out.qcf"}) {
        ConfigFileError error;
        EXPECT_FALSE(Save(name, record, error)) << name;
        EXPECT_EQ(error.kind, ConfigFileError::NoRecord) << name;
    }
    EXPECT_EQ(ReadBytes(dir / "old.qcf"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.qcf"});
    EXPECT_TRUE(log.commands.empty());
    ConfigFileError error;
    // The reason comes from the kind alone, so it can be built here without a save.
    error.kind = ConfigFileError::NoRecord;
    EXPECT_EQ(ConfigFileReason(error, Language::English),
              L"the values shown are not an ESC configuration (wrong identifier)");
    EXPECT_EQ(ConfigFileReason(error, Language::German),
              L"die angezeigten Werte sind keine Regler-Konfiguration (falsche Kennung)");
}

// Any name the folder takes is saved, and loads back.
TEST_F(ConfigFileTest, LongNamesSaveAndLoadBack)
{
    const EEConfig record = KnownRecord();
    // The folder's longest file name. The test needs at least 250 characters.
    const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GE(nameMax, 250);
    // Names of 250 characters and of exactly the limit. The extension is 4 characters, so each
    // name is exactly length long.
    for (const size_t length : {size_t(250), size_t(nameMax)}) {
        for (const char* extension : {".qcf", ".hex"}) {
            const std::string name = std::string(length - 4, 'c') + extension;
            SCOPED_TRACE(name.size());
            ConfigFileError error;
            ASSERT_TRUE(Save(name, record, error)) << int(error.kind) << " " << error.err;
            EEConfig back = Filled(0xEE);
            ASSERT_TRUE(Load(name, back, error));
            EXPECT_TRUE(Same(back, record));
            // Removed each round, so the check after the loop shows that no save left a temporary
            // file behind.
            std::filesystem::remove(dir / name);
        }
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(ConfigFileTest, RefusedHexLeavesRecordAndNamesTheReason)
{
    const EEConfig record = KnownRecord();
    std::string text = ConfigFileContent(record, true);
    text[text.find('\n') + 5] = 'x';  // line 2
    WriteBytes(dir / "bad.hex", text);
    EEConfig loaded = Filled(0xEE);
    ConfigFileError error;
    EXPECT_FALSE(Load("bad.hex", loaded, error));
    EXPECT_EQ(error.kind, ConfigFileError::Hex);
    EXPECT_EQ(error.hex.kind, IntelHexError::NotHex);
    EXPECT_TRUE(Same(loaded, Filled(0xEE)));
    EXPECT_EQ(ConfigFileReason(error, Language::English),
              L"line 2 holds a character that is not a hexadecimal digit");
    EXPECT_EQ(ConfigFileReason(error, Language::German),
              L"Zeile 2 enthält ein Zeichen, das keine Hexadezimalziffer ist");
}

TEST_F(ConfigFileTest, MissingFileAndFolderAreRefused)
{
    EEConfig loaded = Filled(0xEE);
    ConfigFileError error;
    EXPECT_FALSE(Load("absent.qcf", loaded, error));
    EXPECT_EQ(error.kind, ConfigFileError::Open);
    // The system error number is kept alongside the Open kind.
    EXPECT_EQ(error.err, ENOENT);
    std::filesystem::create_directory(dir.path() / "folder.qcf");
    EXPECT_FALSE(Load("folder.qcf", loaded, error));
    // A folder is refused too; here only some kind other than None is required.
    EXPECT_NE(error.kind, ConfigFileError::None);
    EXPECT_TRUE(Same(loaded, Filled(0xEE)));
    // Neither name is a command name, so nothing runs.
    EXPECT_TRUE(log.commands.empty());
}

// "./read.ini" runs after the file is open and before it is read.
TEST_F(ConfigFileTest, ReadCommandRunsAfterOpenBeforeRead)
{
    const EEConfig first = KnownRecord();
    EEConfig second = KnownRecord();
    // Differs from first only in StickRange, so the result shows which content the load read.
    second.StickRange = 1500;
    WriteBytes(dir / "conf_in.qcf", Bytes(first));
    // The command rewrites the file in place: the load sees its new content.
    log.during = [&] {
        // "r+b" overwrites the same file in place without truncating or replacing it. A load that
        // opened the file before the command therefore reads the new bytes.
        std::FILE* f = std::fopen((dir / "conf_in.qcf").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fwrite(&second, 1, sizeof second, f);
        std::fclose(f);
    };
    EEConfig loaded = Filled(0xEE);
    ConfigFileError error;
    ASSERT_TRUE(Load("conf_in.qcf", loaded, error));
    // Exactly one command, given as "./read.ini".
    EXPECT_EQ(log.commands, std::vector<std::string>{"./read.ini"});
    EXPECT_TRUE(Same(loaded, second));

    // The file was open before the command ran: removing it does not matter.
    WriteBytes(dir / "conf_in.qcf", Bytes(first));
    // Unlinking does not close an open descriptor, so the load still reads first's bytes through
    // it.
    log.during = [&] { std::filesystem::remove(dir / "conf_in.qcf"); };
    ASSERT_TRUE(Load("conf_in.qcf", loaded, error));
    EXPECT_TRUE(Same(loaded, first));
    // The command ran on this second load as well.
    EXPECT_EQ(log.commands.size(), 2u);
}

TEST_F(ConfigFileTest, ReadCommandOnlyForARawFileOfExactlyThatName)
{
    const EEConfig record = KnownRecord();
    // The case differs from the command name, so the file loads but runs nothing.
    WriteBytes(dir / "Conf_in.qcf", Bytes(record));
    EEConfig loaded;
    ConfigFileError error;
    EXPECT_TRUE(Load("Conf_in.qcf", loaded, error));
    // The exact name, but with Intel HEX content: it loads and still runs no command.
    WriteBytes(dir / "conf_in.qcf", ConfigFileContent(record, true));
    EXPECT_TRUE(Load("conf_in.qcf", loaded, error));
    EXPECT_TRUE(Same(loaded, record));
    // An absent file runs nothing.
    EXPECT_FALSE(Load("absent", loaded, error));
    EXPECT_TRUE(log.commands.empty());
    // A missing "conf_in.qcf" runs nothing either.
    std::filesystem::remove(dir / "conf_in.qcf");
    EXPECT_FALSE(Load("conf_in.qcf", loaded, error));
    EXPECT_TRUE(log.commands.empty());
}

// "./write.ini" runs once the file is complete, and never after a failure.
TEST_F(ConfigFileTest, WriteCommandRunsAfterTheFileIsComplete)
{
    const EEConfig record = KnownRecord();
    std::string seen;
    // Reads the file at the moment the command runs. By then it must hold the whole record.
    log.during = [&] { seen = ReadBytes(dir / "conf_out.qcf"); };
    ConfigFileError error;
    ASSERT_TRUE(Save("conf_out.qcf", record, error));
    EXPECT_EQ(log.commands, std::vector<std::string>{"./write.ini"});
    EXPECT_EQ(seen, Bytes(record));

    // The case differs, so there is no second command.
    ASSERT_TRUE(Save("Conf_out.qcf", record, error));
    EXPECT_EQ(log.commands.size(), 1u);

    // A save that fails runs nothing.
    EXPECT_FALSE(SaveConfigFile(dir / "missing/conf_out.qcf", "conf_out.qcf", record, error, log.Runner()));
    EXPECT_EQ(error.kind, ConfigFileError::Open);
    EXPECT_EQ(error.err, ENOENT);
    EXPECT_EQ(log.commands.size(), 1u);
}

TEST_F(ConfigFileTest, FailedSaveLeavesTheOldFile)
{
    const EEConfig old = Filled(0x11);
    const EEConfig record = KnownRecord();
    for (const char* name : {"kept.qcf", "kept.hex"}) {
        // Old content of 0x11 bytes, which must survive.
        WriteBytes(dir / name, Bytes(old));
        // A file-size limit below the new content: the write stops part-way.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
            // child.
            std::signal(SIGXFSZ, SIG_IGN);
            // 100 bytes, below both the 386-byte raw record and its hex text.
            const rlimit limit{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ConfigFileError error;
            bool ran = false;
            // The exit code carries the result: 0 only if the save failed as a Write error with
            // EFBIG and no command ran. _exit skips the child's exit handlers.
            const bool saved = SaveConfigFile(dir / name, name, record, error, [&](const char*) { ran = true; });
            ::_exit(!saved && error.kind == ConfigFileError::Write && error.err == EFBIG && !ran ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << name;
        // The old file keeps its bytes although the new content was only partly written.
        EXPECT_EQ(ReadBytes(dir / name), Bytes(old)) << name;
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept.hex", "kept.qcf"}));  // no temporary left

    // The reason is built from kind and errno, with the system's message for EFBIG in parentheses.
    ConfigFileError error;
    error.kind = ConfigFileError::Write;
    error.err = EFBIG;
    EXPECT_EQ(ConfigFileReason(error, Language::English), L"writing failed (File too large)");
}

}  // namespace

// ---- what a save keeps ---------------------------------------------------------

TEST_F(ConfigFileTest, SaveKeepsThePermissionBits)
{
    const std::filesystem::path path = dir / "private.qcf";
    WriteBytes(path, Bytes(Filled(0x11)));
    // 0600 differs from the mode a newly created file would usually get, so a save that replaced
    // the file without carrying the mode over would show.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ConfigFileError error;
    ASSERT_TRUE(Save("private.qcf", KnownRecord(), error));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file type.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadBytes(path), Bytes(KnownRecord()));
}

TEST_F(ConfigFileTest, SaveWritesASymlinksTarget)
{
    std::filesystem::create_directory(dir / "store");
    WriteBytes(dir / "store/target.qcf", Bytes(Filled(0x11)));
    // A relative target, resolved from the link's own folder.
    std::filesystem::create_symlink("store/target.qcf", dir / "link.qcf");
    ConfigFileError error;
    // The save writes through the link: the link stays a link and its target gets the record.
    ASSERT_TRUE(Save("link.qcf", KnownRecord(), error));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.qcf"));
    EXPECT_EQ(ReadBytes(dir / "store/target.qcf"), Bytes(KnownRecord()));
    // A link whose target does not exist yet creates it.
    std::filesystem::create_symlink("store/new.qcf", dir / "dangling.qcf");
    ASSERT_TRUE(Save("dangling.qcf", KnownRecord(), error));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.qcf"));
    EXPECT_EQ(ReadBytes(dir / "store/new.qcf"), Bytes(KnownRecord()));
}

TEST_F(ConfigFileTest, SaveRefusesAWriteProtectedFile)
{
    const std::filesystem::path path = dir / "protected.qcf";
    WriteBytes(path, Bytes(Filled(0x11)));
    // Read-only for everyone.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ConfigFileError error;
    EXPECT_FALSE(Save("protected.qcf", KnownRecord(), error));
    EXPECT_EQ(error.kind, ConfigFileError::WriteProtected);
    // This kind counts as not opened, which the window uses for its open-failure box.
    EXPECT_TRUE(error.NotOpened());
    EXPECT_EQ(ConfigFileReason(error, Language::English), L"Reason: the file is write-protected");
    EXPECT_EQ(ConfigFileReason(error, Language::German), L"Grund: die Datei ist schreibgeschützt");
    EXPECT_EQ(ReadBytes(path), Bytes(Filled(0x11)));
    // No temporary file is left beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"protected.qcf"});
}

// A file system mounted read-only (a locked card, a medium mounted so) is
// named as such, for a file that is there and for a new one, in both forms.
TEST_F(ConfigFileTest, SaveNamesAReadOnlyFileSystem)
{
    std::filesystem::create_directory(dir / "card");
    WriteBytes(dir / "card/old.qcf", Bytes(Filled(0x11)));
    ReadOnlyMount readOnly(dir / "card");
    // Skipped, with the helper's reason, when no read-only mount can be made here.
    if (!readOnly.Ok())
        GTEST_SKIP() << readOnly.Why();
    // An existing raw file, a new raw name and a new hex name all get the same kind.
    for (const char* name : {"card/old.qcf", "card/new.qcf", "card/new.hex"}) {
        SCOPED_TRACE(name);
        ConfigFileError error;
        EXPECT_FALSE(Save(name, KnownRecord(), error));
        EXPECT_EQ(error.kind, ConfigFileError::ReadOnlyFileSystem);
        EXPECT_TRUE(error.NotOpened());
        EXPECT_EQ(ConfigFileReason(error, Language::English), L"Reason: the file system is read-only");
        EXPECT_EQ(ConfigFileReason(error, Language::German), L"Grund: das Dateisystem ist nur lesbar");
    }
    EXPECT_EQ(ReadBytes(dir / "card/old.qcf"), Bytes(Filled(0x11)));
    // The card still holds only old.qcf.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path() / "card"), {}));
}

