// trace_test.cpp -- trace events as JSON Lines, byte for byte
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/trace.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::headless {
namespace {

// Events are built by hand and their JSON is compared with literal strings, so the order of
// fields, the number format and the escaping are all pinned. This helper sets kind and time alone;
// a test then sets the fields it needs, and the rest keep their defaults. The last test sends
// events through a Trace into an output file and reads that file back.
Event at(EventKind kind, Micros t) {
    Event event;
    event.kind = kind;
    event.t = t;
    return event;
}

TEST(TraceJson, EveryKindOfEvent) {
    Event present = at(EventKind::present, 1'500'000);
    present.n = 12;
    // The leading zero byte shows that the digest is padded to 16 hex digits.
    present.digest = 0x00ab'cdef'0123'4567;
    EXPECT_EQ(to_json(present),
              R"({"t":1.500000,"ev":"present","n":12,"digest":"00abcdef01234567"})");

    Event print = at(EventKind::print, 0);
    print.row = 6;
    print.column = 12;
    print.colour = 14;
    print.text = "Play game";
    EXPECT_EQ(to_json(print),
              R"({"t":0.000000,"ev":"print","row":6,"col":12,"colour":14,"text":"Play game"})");

    Event tone = at(EventKind::tone, 2'000'001);
    tone.hz = 300;
    tone.ticks = 5;
    tone.start = 2'000'001;
    tone.end = 2'283'246;
    EXPECT_EQ(to_json(tone),
              R"({"t":2.000001,"ev":"tone","hz":300,"ticks":5,"start":2.000001,"end":2.283246})");
    // 148/33 is 4.484848..., written to six significant digits as 4.48485, while the whole number
    // 5 above gets no decimal point.
    tone.ticks = 148.0 / 33.0;
    EXPECT_EQ(
        to_json(tone),
        R"({"t":2.000001,"ev":"tone","hz":300,"ticks":4.48485,"start":2.000001,"end":2.283246})");

    Event key = at(EventKind::key, 3'250'000);
    key.key = "up";
    EXPECT_EQ(to_json(key), R"({"t":3.250000,"ev":"key","key":"up"})");

    // The status is left at its default, and is still written, as 0.
    Event end = at(EventKind::end, 4'000'000);
    EXPECT_EQ(to_json(end), R"({"t":4.000000,"ev":"end","status":0})");
    EXPECT_EQ(to_json(at(EventKind::stop, 600'000'000)), R"({"t":600.000000,"ev":"stop"})");

    Event failed = at(EventKind::failed, 4'200'000);
    failed.error = "cannot write nope/x.png: No such file or directory";
    EXPECT_EQ(
        to_json(failed),
        R"({"t":4.200000,"ev":"failed","error":"cannot write nope/x.png: No such file or directory"})");
}

TEST(TraceJson, TextsAreEscaped) {
    EXPECT_EQ(json_string(R"(say "hi")"), R"("say \"hi\"")");
    EXPECT_EQ(json_string(R"(a\b)"), R"("a\\b")");
    EXPECT_EQ(json_string("tab\there\n"), R"("tab\u0009here\u000a")");
    EXPECT_EQ(json_string("\x7f\xe9"), R"("\u007f\u00e9")");
    EXPECT_EQ(json_string("#'/{}"), R"("#'/{}")");

    // Key names go through the same escaping as texts: one backslash comes out as two.
    Event key = at(EventKind::key, 0);
    key.key = "\\";
    EXPECT_EQ(to_json(key), R"({"t":0.000000,"ev":"key","key":"\\"})");
}

TEST(Trace, WritesEachEventAsALineAndKeepsThemIfAsked) {
    const kubra::test::ScratchDir dir;
    output::OutputFile out((dir / "trace.jsonl").string());
    Trace trace(&out, true);
    trace.record(at(EventKind::stop, 1));
    Event end = at(EventKind::end, 2);
    end.status = 7;
    trace.record(end);
    // The trace has only a pointer to the output, so the test commits the file itself before
    // reading it back.
    out.commit();
    EXPECT_EQ(kubra::test::file_text(dir / "trace.jsonl"),
              "{\"t\":0.000001,\"ev\":\"stop\"}\n{\"t\":0.000002,\"ev\":\"end\",\"status\":7}\n");
    ASSERT_EQ(trace.events().size(), 2u);
    EXPECT_EQ(trace.events()[1].status, 7);
}

}  // namespace
}  // namespace kubra::headless
