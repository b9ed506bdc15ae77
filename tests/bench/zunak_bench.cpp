// The hot operations of a run, on the in-memory file system so that the
// figures are the program's own cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <memory>

#include "fidonet/address.h"
#include "folders/crc32.h"
#include "folders/folder_copy.h"
#include "folders/known_areas.h"
#include "settings/settings.h"
#include "sources/squish/area_line.h"
#include "support/folder_records.h"
#include "support/plain_crc.h"
#include "support/step_parts.h"
#include "text/line_reader.h"
#include "text/tokens.h"

using namespace zunak;
using namespace zunak::testing;

namespace {

// The parts of a run the benchmarks work with, made once.
StepParts& parts()
{
    static StepParts run;
    return run;
}

Diagnostics& diagnostics()
{
    return parts().diagnostics;
}

std::uint32_t crc_of(int i)
{
    return crc32_string(("AREA." + std::to_string(i)).c_str());
}

// Lookups of tags already in a set of the given size.
void known_lookup(benchmark::State& state)
{
    auto known = std::make_unique<KnownAreas>();
    const int size = static_cast<int>(state.range(0));
    for (int i = 0; i < size; ++i) known->check_add(crc_of(i), diagnostics());
    std::uint32_t probes[256];
    for (int i = 0; i < 256; ++i) probes[i] = size == 0 ? 0 : crc_of(i * 7919 % size);
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(known->check_add(probes[next], diagnostics()));
        next = (next + 1) & 255;
    }
}
BENCHMARK(known_lookup)->Arg(0)->Arg(2048)->Arg(4096);

// The same lookups as a plain scan of the slots from slot 0 would do them.
void known_lookup_linear_scan(benchmark::State& state)
{
    static std::uint32_t slots[known_area_slots];
    const int size = static_cast<int>(state.range(0));
    for (int i = 0; i < size; ++i) slots[i] = crc_of(i);
    std::uint32_t probes[256];
    for (int i = 0; i < 256; ++i) probes[i] = size == 0 ? 0 : crc_of(i * 7919 % size);
    int next = 0;
    for (auto _ : state) {
        int found = 0;
        for (std::uint32_t slot : slots) {
            if (slot == probes[next] || slot == 0) {
                found = slot != 0;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        next = (next + 1) & 255;
    }
}
BENCHMARK(known_lookup_linear_scan)->Arg(0)->Arg(2048)->Arg(4096);

// Filling the set from empty to full: 4096 additions.
void known_fill(benchmark::State& state)
{
    std::uint32_t crcs[known_area_slots];
    for (int i = 0; i < known_area_slots; ++i) crcs[i] = crc_of(i);
    auto known = std::make_unique<KnownAreas>();
    for (auto _ : state) {
        *known = KnownAreas();
        for (std::uint32_t crc : crcs) benchmark::DoNotOptimize(known->check_add(crc, diagnostics()));
    }
    state.SetItemsProcessed(state.iterations() * known_area_slots);
}
BENCHMARK(known_fill);

std::string large_squish_cfg()
{
    std::string text = "; a large Squish.Cfg\r\nAddress 2:5020/1\r\n";
    for (int i = 0; i < 4096; ++i) {
        if (i % 10 == 0) text += "; ---------------------------------------- group " + std::to_string(i) + "\r\n";
        text += "EchoArea        AREA." + std::to_string(i) + "        c:\\fido\\echo\\area" + std::to_string(i)
            + "        -$ 2:5020/52 2:5020/53\r\n";
    }
    return text;
}

// Every line taken, as the settings file is read.
void copied_lines_large_file(benchmark::State& state)
{
    FakePlatform& os = parts().os;
    os.put("Squish.Cfg", large_squish_cfg());
    char line[line_buffer_size];
    for (auto _ : state) {
        Stream* stream = parts().open("Squish.Cfg");
        int lines = 0;
        while (take_line(line, line_buffer_size, *stream).text != nullptr) ++lines;
        benchmark::DoNotOptimize(lines);
        stream->close(false);
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations() * os.get("Squish.Cfg").size()));
}
BENCHMARK(copied_lines_large_file);

// The same file as the new-folder pass takes it: comment lines passed over
// in the read buffer, every other line left in place there.
void take_line_large_file(benchmark::State& state)
{
    FakePlatform& os = parts().os;
    os.put("Squish.Cfg", large_squish_cfg());
    char line[line_buffer_size];
    for (auto _ : state) {
        Stream* stream = parts().open("Squish.Cfg");
        int lines = 0;
        for (;;) {
            if (pass_line_opened_by(*stream, comment_mark)) continue;
            if (take_line(line, line_buffer_size, *stream).text == nullptr) break;
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
        stream->close(false);
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations() * os.get("Squish.Cfg").size()));
}
BENCHMARK(take_line_large_file);

// The settings and primary address an area line is parsed under.
Settings area_line_settings()
{
    Settings settings;
    settings.primary_address = {2, 5020, 1, 0};
    settings.primary_address_set = true;
    return settings;
}

// An area line read as the pass reads it, its first word split off first.
int read_line(char* line, Settings& settings, AreaDefinition& area)
{
    LineTokens tokens(line);
    char* keyword = tokens.next();
    return read_area_line(keyword, tokens, settings, diagnostics(), area);
}

void parse_area_line_typical(benchmark::State& state)
{
    Settings settings = area_line_settings();
    const char text[] = "EchoArea        SU.GENERAL      c:\\fido\\echo\\sugen   -$ -p2:5020/1.1 2:5020/52";
    char line[sizeof text];
    AreaDefinition area;
    for (auto _ : state) {
        std::memcpy(line, text, sizeof text);
        benchmark::DoNotOptimize(read_line(line, settings, area));
    }
}
BENCHMARK(parse_area_line_typical);

// What the new-folder pass does with an area line whose area the list has
// already: the parse, as the pass makes it, and the look-up of the tag.
void known_area_line(benchmark::State& state)
{
    Settings settings = area_line_settings();
    auto known = std::make_unique<KnownAreas>();
    known->check_add(crc32_string("SU.GENERAL"), diagnostics());
    const char text[] = "EchoArea        su.general      c:\\fido\\echo\\sugen   -$ -p2:5020/1.1 2:5020/52";
    char line[sizeof text];
    AreaDefinition area;
    for (auto _ : state) {
        std::memcpy(line, text, sizeof text);
        benchmark::DoNotOptimize(read_line(line, settings, area));
        benchmark::DoNotOptimize(known->check_add(crc32_capitals_all(area.tag, area.tag_length), diagnostics()));
    }
}
BENCHMARK(known_area_line);

void copy_full_folder_list(benchmark::State& state)
{
    FakePlatform& os = parts().os;
    std::string list;
    for (int i = 0; i < 4095; ++i)
        list += record_bytes(named_record("Area number " + std::to_string(i), "AREA." + std::to_string(i),
            "C:\\FIDO\\ECHO\\AREA" + std::to_string(i) + "\\"));
    os.put("Med.Fld", list);
    auto known = std::make_unique<KnownAreas>();
    for (auto _ : state) {
        *known = KnownAreas();
        Stream* in = parts().open("Med.Fld", StreamMode::read_binary);
        os.remove_file("Med.tmp");  // the temporary file is created anew each time
        Stream* out = parts().open("Med.tmp", StreamMode::create_binary);
        copy_folders(*in, *out, *known, diagnostics());
        in->close(false);
        out->close(false);
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations() * list.size()));
}
BENCHMARK(copy_full_folder_list);

// The operations an area line and an old record go through, one at a time.
void parse_address_full_form(benchmark::State& state)
{
    const NetAddress base{2, 5020, 1, 0};
    NetAddress out;
    for (auto _ : state) benchmark::DoNotOptimize(parse_address("2:5034/1334.3", out, &base));
}
BENCHMARK(parse_address_full_form);

// The primary address: a full form without a point, read with no base.
void parse_address_primary_form(benchmark::State& state)
{
    NetAddress out;
    for (auto _ : state) benchmark::DoNotOptimize(parse_address("2:5020/1", out, nullptr));
}
BENCHMARK(parse_address_primary_form);

void parse_address_node_only(benchmark::State& state)
{
    const NetAddress base{2, 5020, 1, 0};
    NetAddress out;
    for (auto _ : state) benchmark::DoNotOptimize(parse_address("1334", out, &base));
}
BENCHMARK(parse_address_node_only);

void split_area_line(benchmark::State& state)
{
    const char text[] = "EchoArea        R50.AREA.1234        c:\\fido\\echo\\area1234        -$ 2:5020/52 2:5020/53";
    char line[sizeof text];
    for (auto _ : state) {
        std::memcpy(line, text, sizeof text);
        LineTokens split(line);
        int tokens = 0;
        for (char* token = split.next(); token != nullptr; token = split.next()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(split_area_line);

void upper_case_tag_and_path(benchmark::State& state)
{
    char tag[] = "r50.area.1234";
    char path[] = "c:\\fido\\echo\\area1234";
    for (auto _ : state) {
        upper_case(tag, sizeof tag - 1);
        upper_case(path, sizeof path - 1);
        benchmark::DoNotOptimize(tag[0] + path[0]);
        tag[0] = 'r';
        path[0] = 'c';
    }
}
BENCHMARK(upper_case_tag_and_path);

// The two CRCs of a tag in capitals: an old record's, which ends at a zero
// byte or its length, and a token's, whose length is known.
void crc32_capitals_of_record_tag(benchmark::State& state)
{
    const char tag[] = "r50.area.1234";
    std::size_t length = sizeof tag - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(length);  // not a constant the call could be built for
        benchmark::DoNotOptimize(crc32_capitals(tag, length));
    }
}
BENCHMARK(crc32_capitals_of_record_tag);

void crc32_capitals_of_token(benchmark::State& state)
{
    const char tag[] = "r50.area.1234";
    std::size_t length = sizeof tag - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(length);  // not a constant the call could be built for
        benchmark::DoNotOptimize(crc32_capitals_all(tag, length));
    }
}
BENCHMARK(crc32_capitals_of_token);

void keyword_of_area_line(benchmark::State& state)
{
    char keyword[] = "EchoArea";
    for (auto _ : state) {
        benchmark::DoNotOptimize(keyword_equal(keyword, "Address"));
        benchmark::DoNotOptimize(keyword_equal(keyword, "EchoArea"));
    }
}
BENCHMARK(keyword_of_area_line);

}  // namespace

BENCHMARK_MAIN();
