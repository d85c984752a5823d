// Every binder row: changing only its controls (to any value they can hold,
// with their rules) changes only the record bytes the row declares (its own
// fields and the cross-row changes of that control's rules), and the value
// reads back as written. Every declared cross-row change happens.
#include "MappingFixture.h"

#include <map>
#include <set>

#include "NumberText.h"

namespace {

// A value a control can hold: a number (selection, tick, spin) or a text.
struct Value {
    int number = 0;
    std::wstring text;
};

std::vector<Value> ValuesOf(Ctl id)
{
    const mapping::ControlSpec& spec = mapping::kControlSpecs[static_cast<size_t>(id)];
    std::vector<Value> out;
    switch (spec.kind) {
    case mapping::Kind::RadioBox:
    case mapping::Kind::Choice:
    case mapping::Kind::CheckBox:
        for (int n = spec.min; n <= spec.max; ++n)
            out.push_back({n, L""});
        break;
    case mapping::Kind::RadioButton:
        out.push_back({1, L""});
        break;
    case mapping::Kind::Spin: {
        int step = 1;
        int lo = spec.min;
        int hi = spec.max;
        if (id == Ctl::TelemAhAlarm || id == Ctl::FineOffset)
            step = 10;  // the record holds tens
        if (id == Ctl::PropMechAdjust)
            lo = 0;  // a 16-bit field
        for (int n : {lo, hi, lo + (hi - lo) / 3, lo + 2 * (hi - lo) / 3, lo + 1})
            out.push_back({n / step * step, L""});
        break;
    }
    case mapping::Kind::Text:
        if (id == Ctl::GovSpeed) {
            for (const wchar_t* t : {L"0.00", L"6.43", L"16.38"})  // whole ticks of 16.384 / 255 ms
                out.push_back({0, t});
            break;
        }
        for (const wchar_t* t : {L"0.00", L"5.50", L"7.40", L"12.30"})
            out.push_back({0, t});
        if (id == Ctl::UBatAlarmMin || id == Ctl::CurrentAlarmHigh)
            out.push_back({0, L""});  // no number switches the alarm off
        break;
    default:
        break;
    }
    return out;
}

double TextNumber(const std::wstring& text)
{
    return numtext::ParseLeading(std::string(text.begin(), text.end())).value_or(0.0);
}

// The control's value as a user sees it.
Value Seen(const mapping::Controls& ui, Ctl id)
{
    const mapping::ControlState& s = ui[id];
    return {s.number, s.text};
}

bool SameValue(Ctl id, const Value& a, const Value& b)
{
    if (mapping::kControlSpecs[static_cast<size_t>(id)].kind == mapping::Kind::Text)
        return std::abs(TextNumber(a.text) - TextNumber(b.text)) < 0.005;
    return a.number == b.number;
}

// The user's input, as the window takes it from its control, then the
// control's rule.
void UserSets(MappingHarness& h, Ctl id, const Value& v)
{
    if (mapping::SpecOf(id).kind == mapping::Kind::RadioButton)
        h.ui.Tick(id, true);
    else
        h.ui.Took(id, v.number, v.text);
    mapping::ApplyInput(h.ui, h.state, id);
}

void AddBytes(std::set<size_t>& bytes, const mapping::FieldSpan& f)
{
    for (size_t i = f.offset; i < f.offset + f.size; ++i)
        bytes.insert(i);
}

// The bytes a user's input on control id of row may change, as the row
// declares them.
std::set<size_t> DeclaredBytes(const mapping::BinderRow& row, Ctl id)
{
    std::set<size_t> bytes;
    for (const mapping::FieldSpan& f : row.fields)
        AddBytes(bytes, f);
    for (const mapping::CrossRowChange& change : row.crossRow)
        if (change.input == id)
            AddBytes(bytes, change.field);
    return bytes;
}

bool Changed(const EEConfig& before, const EEConfig& after, const mapping::FieldSpan& f)
{
    const auto* a = reinterpret_cast<const uint8_t*>(&before);
    const auto* b = reinterpret_cast<const uint8_t*>(&after);
    for (size_t i = f.offset; i < f.offset + f.size; ++i)
        if (a[i] != b[i])
            return true;
    return false;
}

std::vector<EEConfig> Records()
{
    std::vector<EEConfig> records;
    EEConfig r = escsim::DefaultRecord();
    records.push_back(r);
    // Governor store not yet taught in, telemetry "Other", both flags set.
    r.DisableGovMode = 0;
    r.KMotor = 1;
    r.KMotorExt = 0;
    r.TeleType = 0;
    r.FeatureFlags = 0x60;
    r.BattType = 2;
    r.BattLimit = 123;
    r.BrakePwm = 100;
    r.BrakeLimit = 150;
    r.CurGovOn = 1;
    r.CurrentLimit = 20000;
    r.CurrentGain = 2000;
    r.SigInType = 3;
    r.Autotiming = 0;
    records.push_back(r);
    r.KMotorExt = 1;
    r.TeleType = 0xFF;
    r.BattType = 1;
    r.FreeRunDemand = 1;
    records.push_back(r);
    std::mt19937 rng(29);
    for (int n = 0; n < 12; ++n) {
        EEConfig random = RandomRecord(rng);
        random.CurrentGain = static_cast<uint16_t>(1000 + n * 100);
        records.push_back(random);
    }
    return records;
}

TEST(BinderPropertyTest, EachRowChangesOnlyItsBytesAndReadsBack)
{
    const std::vector<EEConfig> records = Records();
    int failures = 0;
    int checked = 0;
    // Declared cross-row changes seen to happen, by row and field.
    std::set<std::string> crossRowSeen;
    for (const mapping::BinderRow& row : mapping::BinderRows()) {
        const std::string binder = row.name;
        int rowFailures = 0;
        for (size_t r = 0; r < records.size(); ++r) {
            for (Ctl id : row.inputs) {
                for (const Value& v : ValuesOf(id)) {
                    MappingHarness base;
                    base.config = records[r];
                    base.Show();
                    if (!base.ui.Enabled(id))
                        continue;  // the user cannot change it
                    ++checked;
                    MappingHarness edited = base;
                    UserSets(edited, id, v);
                    const std::set<size_t> owned = DeclaredBytes(row, id);
                    base.Store();
                    edited.Store();
                    const Value written = Seen(edited.ui, id);
                    for (const mapping::CrossRowChange& change : row.crossRow)
                        if (change.input == id && Changed(base.config, edited.config, change.field))
                            crossRowSeen.insert(binder + "." + change.field.name);

                    std::string outside;
                    const auto* a = reinterpret_cast<const uint8_t*>(&base.config);
                    const auto* b = reinterpret_cast<const uint8_t*>(&edited.config);
                    for (size_t i = 0; i < sizeof(EEConfig); ++i)
                        if (a[i] != b[i] && !owned.count(i))
                            outside += std::to_string(i) + " ";

                    edited.Show();
                    const Value back = Seen(edited.ui, id);
                    const bool readsBack = SameValue(id, written, back);
                    if ((!outside.empty() || !readsBack) && ++failures && ++rowFailures <= 3) {
                        ADD_FAILURE() << binder << ": " << mapping::kControlSpecs[static_cast<size_t>(id)].member
                                      << " = " << v.number << " '" << std::string(v.text.begin(), v.text.end())
                                      << "' on record " << r << ": "
                                      << (outside.empty() ? "" : "bytes outside the row " + outside)
                                      << (readsBack ? "" : " reads back " + std::to_string(back.number) + " '" +
                                                               std::string(back.text.begin(), back.text.end()) +
                                                               "' instead of " + std::to_string(written.number));
                    }
                }
            }
        }
    }
    EXPECT_EQ(0, failures);
    EXPECT_GT(checked, 2000);  // every row with some values on some records
    for (const mapping::BinderRow& row : mapping::BinderRows())
        for (const mapping::CrossRowChange& change : row.crossRow)
            EXPECT_TRUE(crossRowSeen.count(std::string(row.name) + "." + change.field.name))
                << row.name << ": the declared change of " << change.field.name << " never happened";
}

// The two rules that change the pulse period of the stick values: the
// signal input "ANALOG" and the telemetry "Mikado" (a protocol the ESC
// sends with 17.4 ms frames). Both are declared by their rows.
TEST(BinderPropertyTest, PulsePeriodRulesAreDeclared)
{
    const size_t ppm = offsetof(EEConfig, PpmPeriod);
    struct Case {
        const char* row;
        Ctl input;
        int item;
        uint16_t period;
    } const cases[] = {{"signal input", Ctl::SigInType, 5, 25000}, {"telemetry", Ctl::TeleType, TELE_TYPE_MIK, 17400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const mapping::BinderRow* row = nullptr;
        for (const mapping::BinderRow& r : mapping::BinderRows())
            if (std::string(r.name) == c.row)
                row = &r;
        ASSERT_NE(nullptr, row);
        EXPECT_TRUE(DeclaredBytes(*row, c.input).count(ppm));
        MappingHarness h;
        h.config.PpmPeriod = 20000;
        h.Show();
        UserSets(h, c.input, {c.item, L""});
        h.Store();
        EXPECT_EQ(c.period, h.config.PpmPeriod);
    }
}

}  // namespace
