/*
 * Turns the text of a sound file into scores, one line at a time. A "sound" line starts a score,
 * and the instrument lines under it add notes to the latest one. Beats become seconds as each line
 * is read, so the tempo must be known before any other time. Options are removed as they are used,
 * and ReadLine rejects those that remain.
 */
#include "tools/pack/sound/score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ranges>
#include <sstream>

#include "tools/pack/sound/synth.h"
#include "tools/pack/source.h"

namespace pack {
namespace {

constexpr double kLongestSound = 300;

// Reads a note name such as "C#4" or "Bb3", or else plain hertz. A letter's place in kScale is its
// semitone above C, the spaces standing for the black keys. "A4" gives 4 * 12 + 9 = 57, which is
// kA4, hence 440 Hz; "C#4" gives 49, eight semitones lower, about 277 Hz.
double Frequency(const std::string& text) {
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr int kA4 = 4 * 12 + 9;
    const size_t step = text.size() < 2 ? kScale.npos : kScale.find(text[0]);
    if (step == kScale.npos) {
        const double hertz = Number(text);
        if (hertz <= 0) throw std::runtime_error("a frequency must be above 0");
        return hertz;
    }
    const int accidental = (text[1] == '#') - (text[1] == 'b');
    const double semitone = Number(text.substr(accidental == 0 ? 1 : 2)) * 12 + step + accidental;
    return 440 * std::exp2((semitone - kA4) / 12);
}

Slide ReadSlide(const std::string& text) {
    const size_t arrow = text.find('>');
    // Without an arrow both ends are the same pitch.
    return {Frequency(text.substr(0, arrow)), Frequency(arrow == std::string::npos ? text : text.substr(arrow + 1))};
}

// A line's plain words and its key=value options. Each option is taken once, so that those left over are mistakes.
struct Line {
    explicit Line(const std::string& text) {
        for (const std::string& word : Words(text)) {
            // Only a "#" that begins a word starts a comment, so "C#4" is kept.
            if (word.starts_with('#')) break;
            if (const size_t sign = word.find('='); sign != std::string::npos) {
                options[word.substr(0, sign)] = word.substr(sign + 1);
            } else if (word != "|") {
                // Bar lines are left out, being there just for the eye.
                words.push_back(word);
            }
        }
    }

    std::optional<std::string> Take(const std::string& key) {
        const auto option = options.extract(key);
        return option ? std::optional(option.mapped()) : std::nullopt;
    }

    // `unit` scales what was written, not the fallback, which must already be in seconds. At tempo
    // 120 a beat is 0.5 s, so "at=3" gives 1.5.
    double TakeAmount(const std::string& key, double fallback, double unit = 1) {
        const auto text = Take(key);
        if (!text) return fallback;
        if (Number(*text) < 0 || Number(*text) > 1000) throw std::runtime_error(key + " must be from 0 to 1000");
        return Number(*text) * unit;
    }

    Slide TakeSlide(const std::string& key) {
        const auto text = Take(key);
        // An absent slide is 0, which turns the filter off; a written one is above 0, as Frequency
        // insists.
        return text ? ReadSlide(*text) : Slide();
    }

    std::vector<std::string> words;
    std::map<std::string, std::string> options;
};

Score StartScore(Line& line, const std::vector<Score>& earlier) {
    if (line.words.size() != 2) throw std::runtime_error("a sound has one name");
    Score score;
    if (const auto like = line.Take("like")) {
        const auto base = std::ranges::find(earlier, *like, &Score::name);
        if (base == earlier.end()) throw std::runtime_error("no earlier sound is named " + *like);
        // Copies the notes too. They are in seconds already, so a new tempo does not alter them.
        score = *base;
    }
    score.name = line.words[1];
    // Set ahead of echo and loop, which are counted in these beats.
    if (const double tempo = line.TakeAmount("tempo", 0); tempo > 0) score.secondsPerBeat = 60 / tempo;
    score.volume = std::min(line.TakeAmount("volume", score.volume), 1.0);
    score.reverb = line.TakeAmount("reverb", score.reverb);
    score.echo = line.TakeAmount("echo", score.echo, score.secondsPerBeat);
    score.loop = line.TakeAmount("loop", score.loop, score.secondsPerBeat);
    // Adds to the transposition of the base sound, and may be negative, which TakeAmount would
    // refuse.
    score.transpose += Number(line.Take("transpose").value_or("0"));
    if (std::max(score.loop, score.echo) > kLongestSound) throw std::runtime_error("the sound is too long");
    return score;
}

// Each word takes one step: a pitch or a chord such as "C4+E4" sounds, "." rests and "-" holds the
// last chord. With steps and lengths of 0.5 s, "C4 - - ." is one note of 1.5 s, then silence.
void AddVoice(Line& line, Score& score) {
    const double beat = score.secondsPerBeat;
    const double step = line.TakeAmount("step", 0.1 * beat, beat);
    const Instrument& instrument = FindInstrument(line.words[0]);
    Note note{.instrument = &instrument,
              .start = line.TakeAmount("at", 0, beat),
              .length = line.TakeAmount("len", step, beat),
              .attack = line.TakeAmount("attack", instrument.attack),
              .volume = line.TakeAmount("vol", 1),
              .vibrato = line.TakeAmount("vibrato", 0),
              .lowpass = line.TakeSlide("lowpass"),
              .highpass = line.TakeSlide("highpass")};
    // Noise needs no pitch.
    if (line.words.size() == 1) line.words.emplace_back("A4");

    // Index of the first note of the chord that "-" would lengthen. Starting at the end keeps a
    // leading "-" from stretching another voice's notes.
    size_t sounding = score.notes.size();
    for (double repeat = line.TakeAmount("repeat", 1); repeat > 0; --repeat) {
        for (const std::string& word : line.words | std::views::drop(1)) {
            // A rest moves this to the end as well, so a "-" after it holds nothing.
            if (word != "-") sounding = score.notes.size();
            for (Note& held : score.notes | std::views::drop(sounding)) held.length += step;
            std::istringstream chord(word == "-" || word == "." ? "" : word);
            for (std::string pitch; std::getline(chord, pitch, '+');) {
                note.pitch = ReadSlide(pitch);
                score.notes.push_back(note);
            }
            // A held note ends where a new one begun at this step would, so this limits both.
            if (note.start + note.length > kLongestSound) throw std::runtime_error("the sound is too long");
            note.start += step;
        }
    }
}

// Takes its own copy of the line, since reading uses up the options.
void ReadLine(Line line, std::vector<Score>& scores) {
    if (line.words.empty() && line.options.empty()) return;
    if (!line.words.empty() && line.words[0] == "sound") {
        scores.push_back(StartScore(line, scores));
    } else if (line.words.empty() || scores.empty()) {
        throw std::runtime_error("expected \"sound\", or an instrument under it");
    } else {
        AddVoice(line, scores.back());
    }
    // Comes after all the taking, so what is left is an option that this kind of line does not
    // know.
    if (!line.options.empty()) throw std::runtime_error("there is no option " + line.options.begin()->first);
}

}  // namespace

std::vector<Score> ReadScores(std::string_view text) {
    std::vector<Score> scores;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines count too, so the number matches the author's editor.
        Within("line " + std::to_string(++number), [&] { ReadLine(Line(line), scores); });
    }
    return scores;
}

}  // namespace pack
