/*
 * Turns the words of a command line into a RunOptions and reports a problem as text in the result
 * instead of throwing or exiting. The parser walks the words by index, so an option with a value
 * consumes the word after it, and numbers go through two strict helpers that refuse trailing text.
 * The first problem ends the walk. Rules between options are checked only afterwards, so their
 * order on the command line does not matter. On an error the options may be half filled, so a
 * caller must look at the error first.
 */
#include "platform/RunOptions.h"

#include <charconv>
#include <cmath>

namespace gloop {

namespace {

// std::stod stops quietly at the first character that does not fit, so the used length is compared
// with the whole text: "1.5s" uses 3 of 4 characters and is refused. It also accepts "inf" and
// "nan", which isfinite turns away, and it throws on empty or out-of-range text.
bool ParseDouble(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// from_chars takes no leading space or plus sign, and no minus for an unsigned type, so a seed of
// "-1" fails. Text such as "12x" returns false with 12 already stored in out.
template <class T>
bool ParseInt(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* RunOptionsUsage() {
  return "usage: gloop [--headless] [--seconds N] [--seed S] [--data-dir DIR] [--data DIR] [--scene FILE]\n"
         "             [--script FILE] [--dump-state FILE] [--start-time ISO-8601] [--utc-offset MINUTES]\n"
         "             [--fps N] [--autoplay] [--screenshot FILE.png] [--size WxH] [--dev]\n"
         "  --headless        no window, virtual time, as fast as the CPU allows (needs --seconds)\n"
         "  --seconds N       simulated seconds to run (interactive: stop after N real seconds)\n"
         "  --seed S          seed of the run's random numbers, so a run can be replayed\n"
         "  --data-dir DIR    persistent data folder (saves, settings, log)\n"
         "  --data DIR        designer data folder (scenes, templates, assets, locales)\n"
         "  --scene FILE      start in this scene instead of the boot scene\n"
         "  --script FILE     JSON lines of input: {\"t\": 1.5, \"joystick\": [0, 1]}, key, tap, press\n"
         "  --dump-state FILE when the run ends, write what the player owns there as JSON\n"
         "  --start-time T    headless wall-clock start instant, e.g. 2026-01-01T09:00:00Z\n"
         "  --utc-offset M    headless time zone, minutes east of UTC\n"
         "  --fps N           target frame rate (headless: frames per simulated second)\n"
         "  --autoplay        headless: a bot plays from the current save, printing its progress each minute\n"
         "  --screenshot F    run offscreen (no display needed) and write the last frame to F as PNG\n"
         "  --size WxH        window or screenshot size in pixels, e.g. 1280x720 (default 540x960)\n"
         "  --dev             developer keys: Z heals, X kills the slime, O and P play camera shows\n";
}

ParsedRunOptions ParseRunOptions(const std::vector<std::string>& args) {
  ParsedRunOptions r;
  RunOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word whatever it looks like: "--data --headless" makes "--headless" the
    // folder. Moving i here keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds") {
      if (!value(v)) break;
      if (!ParseDouble(v, o.seconds) || o.seconds < 0) r.error = "--seconds wants a number of seconds, got '" + v + "'";
    } else if (a == "--seed") {
      if (!value(v)) break;
      if (!ParseInt(v, o.seed)) r.error = "--seed wants a whole number, got '" + v + "'";
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--data") {
      if (!value(o.dataRoot)) break;
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
    } else if (a == "--script") {
      if (!value(o.script)) break;
    } else if (a == "--dump-state") {
      if (!value(o.dumpState)) break;
    } else if (a == "--start-time") {
      if (!value(o.startTime)) break;
    } else if (a == "--utc-offset") {
      if (!value(v)) break;
      if (!ParseInt(v, o.utcOffsetMinutes) || std::abs(o.utcOffsetMinutes) > 14 * 60)
        r.error = "--utc-offset wants minutes within ±840, got '" + v + "'";
    } else if (a == "--fps") {
      if (!value(v)) break;
      if (!ParseInt(v, o.fps) || o.fps < 1 || o.fps > 1000) r.error = "--fps wants 1..1000, got '" + v + "'";
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (a == "--size") {
      if (!value(v)) break;
      // Splits at the first x: "1280x720" gives 1280 and 720, while "12x7x3" leaves "7x3" for the
      // height, which ParseInt refuses. Zero is refused too, because a size of 0 stands for the
      // default.
      size_t x = v.find('x');
      if (x == std::string::npos || !ParseInt(v.substr(0, x), o.width) || !ParseInt(v.substr(x + 1), o.height) ||
          o.width < 1 || o.height < 1 || o.width > 8192 || o.height > 8192)
        r.error = "--size wants WIDTHxHEIGHT in pixels, each 1..8192, got '" + v + "'";
    } else if (a == "--dev") {
      o.dev = true;
    } else {
      r.error = "unknown option '" + a + "'";
    }
    if (!r.error.empty()) break;
  }
  // Zero seconds passes the check in the loop, since an interactive run may go on until stopped,
  // but a headless run needs an end. Asking for help lifts this demand.
  if (r.error.empty() && o.headless && o.seconds <= 0 && !o.help) r.error = "--headless needs --seconds N";
  if (r.error.empty() && o.autoplay && !o.headless) r.error = "--autoplay plays headless runs only: add --headless";
  if (r.error.empty() && o.autoplay && !o.script.empty()) r.error = "--autoplay and --script both drive the input: pick one";
  if (r.error.empty() && o.headless && !o.screenshot.empty()) r.error = "--screenshot draws the game; it cannot be --headless";
  return r;
}

}  // namespace gloop
