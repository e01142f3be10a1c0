/*
 * Renders the looping race music into a float stereo buffer and returns it as 16-bit samples.
 * render walks the sections table bar by bar, calling note, kick and noiseHit, which add into a
 * Mixer whose indices wrap, so anything ringing past the last frame lands on the first. Once every
 * part is placed, a ping-pong echo runs round the loop, and the sum is soft-clipped with tanh and
 * scaled to a fixed peak. The noise and each melody come from Rng objects with fixed seeds.
 */
#include "tools/datagen/MusicSynth.h"

#include "tools/datagen/Rng.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

    // At 120 beats per minute a beat is 0.5 s and a bar 2 s.
    const double beat = 60.0 / MusicSynth::kBeatsPerMinute;
    const double bar = 4.0 * beat;

    double midiHz(int note)
    {
        // Note 69 is 440 Hz, and each semitone is a twelfth of an octave: note 57 gives 220 Hz.
        return 440.0 * std::pow(2.0, (note - 69) / 12.0);
    }

    // Chords as MIDI notes of their root (bass register); minor or major third.
    struct Chord {
        int root;
        bool minor;
    };
    const Chord Am {45, true}, F {41, false}, C {48, false}, G {43, false}, Dm {50, true},
        Em {52, true}, E {52, false};

    // Progression of each bar and which instruments play, section by section.
    struct Section {
        // Inclusive. The table's ranges run back to back from bar 0 to 95.
        int firstBar, lastBar;
        const Chord* chords;
        int chordCount;
        bool kick, snare, lead, arp, pad;
        // Seed for melody(), or -1 for no tune. The value 2 also doubles the lead an octave up in
        // render.
        int melody;
    };
    const Chord progA[] = {Am, F, C, G};
    const Chord progB[] = {F, G, Em, Am};
    const Chord progC[] = {Dm, G, C, Am, F, Dm, E, E};
    const Section sections[] = {
        {0, 7, progA, 4, false, false, false, true, true, -1}, // intro: pad and arpeggio
        {8, 23, progA, 4, true, true, true, true, true, 0},
        {24, 39, progB, 4, true, true, true, false, true, 1},
        {40, 47, progA, 4, false, false, false, true, true, -1}, // breakdown
        {48, 63, progA, 4, true, true, true, true, true, 2},
        {64, 79, progC, 8, true, true, true, true, true, 3},
        {80, 87, progA, 4, true, true, false, true, true, -1},
        {88, 95, progA, 4, false, true, false, true, true, -1}, // outro, leading into the intro
    };

    class Mixer {
    public:
        explicit Mixer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) { }

        // Adds a mono sample at a frame, panned -1 (left) to 1 (right); frames past the end
        // wrap to the start so the loop carries every tail.
        void put(long frame, double value, double pan)
        {
            size_t n = left.size();
            // Taking the remainder twice maps negative frames too: with n = 100, frame -1 gives 99
            // and frame 250 gives 50.
            size_t i = static_cast<size_t>(((frame % static_cast<long>(n)) + static_cast<long>(n)) %
                                           static_cast<long>(n));
            // Pan 0 sends half the value to each side.
            left[i] += static_cast<float>(value * (1.0 - pan) * 0.5);
            right[i] += static_cast<float>(value * (1.0 + pan) * 0.5);
        }

        // Sequential writing from one frame on, wrapping at the end, for long notes.
        class Cursor {
        public:
            Cursor(Mixer& m, size_t index, double pan) :
                mixer(m), i(index), gl((1.0 - pan) * 0.5), gr((1.0 + pan) * 0.5)
            {
            }
            void add(double value)
            {
                mixer.left[i] += static_cast<float>(value * gl);
                mixer.right[i] += static_cast<float>(value * gr);
                if (++i == mixer.left.size())
                    i = 0;
            }

        private:
            Mixer& mixer;
            size_t i;
            double gl, gr;
        };

        Cursor cursor(long frame, double pan)
        {
            long n = static_cast<long>(left.size());
            return Cursor(*this, static_cast<size_t>(((frame % n) + n) % n), pan);
        }

        std::vector<float> left, right;
    };

    long frameAt(double seconds)
    {
        return std::lround(seconds * MusicSynth::kSampleRate);
    }

    void kick(Mixer& m, double t, double gain)
    {
        double phase = 0.0;
        const int n = static_cast<int>(0.35 * MusicSynth::kSampleRate);
        for (int i = 0; i < n; ++i) {
            double s = static_cast<double>(i) / MusicSynth::kSampleRate;
            // Pitch slides from 135 Hz toward 45 Hz. Accumulating phase keeps the wave continuous
            // while it slides.
            phase += 2.0 * M_PI * (45.0 + 90.0 * std::exp(-s * 30.0)) / MusicSynth::kSampleRate;
            m.put(frameAt(t) + i, gain * std::sin(phase) * std::exp(-s * 9.0), 0.0);
        }
    }

    void noiseHit(Mixer& m, Rng& rng, double t, double gain, double decay, double length,
                  double tone, double pan, bool bright)
    {
        const int n = static_cast<int>(length * MusicSynth::kSampleRate);
        double prev = 0.0;
        for (int i = 0; i < n; ++i) {
            double s = static_cast<double>(i) / MusicSynth::kSampleRate;
            // Every frame draws one value from rng, so the number and order of noiseHit calls
            // decide all later percussion noise.
            double w = rng.range(-1.0, 1.0);
            double v = bright ? (w - prev) : w; // a first difference lifts the highs for the hat
            prev = w;
            double body = tone > 0.0 ? 0.6 * std::sin(2.0 * M_PI * tone * s) : 0.0;
            m.put(frameAt(t) + i, gain * (v + body) * std::exp(-s * decay), pan);
        }
    }

    // Oscillator shapes on phase p in [0, 1).
    double saw(double p)
    {
        return 2.0 * p - 1.0;
    }
    double square(double p, double width)
    {
        return p < width ? 1.0 : -1.0;
    }
    double triangle(double p)
    {
        return 1.0 - 4.0 * std::fabs(p - 0.5);
    }

    enum class Voice { Bass, Pad, Arp, Lead };

    void note(Mixer& m, Voice voice, int midi, double t, double length, double gain, double pan)
    {
        const double dt = 1.0 / MusicSynth::kSampleRate;
        const double hz = midiHz(midi);
        double attack = 0.005, release = 0.08, cutoff = 0.2, decayRate = 0.0;
        switch (voice) {
        case Voice::Bass:
            release = 0.05;
            cutoff = 0.08;
            decayRate = 6.0;
            break;
        case Voice::Pad:
            attack = 0.6;
            release = 0.8;
            cutoff = 0.05;
            break;
        case Voice::Arp:
            release = 0.15;
            cutoff = 0.25;
            decayRate = 7.0;
            break;
        case Voice::Lead:
            attack = 0.02;
            release = 0.2;
            cutoff = 0.3;
            decayRate = 4.0;
            break;
        }
        // Runs for the length plus the release, so the fade-out is not cut off.
        const int n = static_cast<int>((length + release) * MusicSynth::kSampleRate);
        // Multiplying decay by this each frame gives exp(-decayRate * s). A rate of 0, as for the
        // pad, keeps decay at 1.
        const double decayStep = std::exp(-decayRate * dt);
        // Only the pad uses all three phases: copies 0.6% flat, in tune and 0.7% sharp beat
        // against each other.
        const double detune[3] = {-0.006, 0.0, 0.007};
        double phase[3] = {0.12, 0.0, 0.14};
        double decay = 1.0, lp = 0.0, lp2 = 0.0;
        auto advance = [](double& p, double inc) {
            p += inc;
            if (p >= 1.0)
                p -= 1.0;
        };
        Mixer::Cursor out = m.cursor(frameAt(t), pan);
        for (int i = 0; i < n; ++i, decay *= decayStep) {
            double s = i * dt;
            // Rises linearly over attack seconds, then, once s passes length, falls linearly to
            // zero over release. The pad takes 0.6 s to reach full level.
            double env = std::min(1.0, s / attack);
            if (s > length)
                env *= std::max(0.0, 1.0 - (s - length) / release);
            double v = 0.0;
            switch (voice) {
            case Voice::Bass:
                v = 0.7 * saw(phase[0]) + 0.5 * std::sin(2.0 * M_PI * phase[0]);
                advance(phase[0], hz * dt);
                // The bass settles from full level to 60% as decay falls.
                env *= 0.6 + 0.4 * decay;
                break;
            case Voice::Pad:
                for (int k = 0; k < 3; ++k) {
                    v += saw(phase[k]) / 3.0;
                    advance(phase[k], hz * (1.0 + detune[k]) * dt);
                }
                break;
            case Voice::Arp:
                v = square(phase[0], 0.3) * decay;
                advance(phase[0], hz * dt);
                break;
            case Voice::Lead: {
                // A 5.5 Hz vibrato of 0.4% that fades in over the first third of a second.
                double vib = 1.0 + 0.004 * std::sin(2.0 * M_PI * 5.5 * s) * std::min(1.0, s * 3.0);
                v = 0.6 * triangle(phase[0]) + 0.4 * square(phase[0], 0.5);
                advance(phase[0], hz * vib * dt);
                env *= 0.75 + 0.25 * decay;
                break;
            }
            }
            // cutoff is the per-frame smoothing coefficient: the pad's 0.05 sounds darker than the
            // lead's 0.3.
            lp += cutoff * (v - lp); // two one-pole low passes soften the raw edges
            lp2 += cutoff * (lp - lp2);
            out.add(gain * env * lp2);
        }
    }

    std::vector<int> chordTones(const Chord& c)
    {
        int third = c.minor ? 3 : 4;
        // Root, third and fifth: Am (45) gives 45, 48, 52.
        return {c.root, c.root + third, c.root + 7};
    }

    // An eight-bar melody on the A minor scale: chord tones on strong beats, steps between.
    struct Step {
        int midi;
        double start, length;
    };
    std::vector<Step> melody(const Section& s, int seed)
    {
        // Degree 7 is note 69. Notes run from 57 up two octaves to 81.
        static const int scale[] = {57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81};
        const int scaleSize = static_cast<int>(std::size(scale));
        // Each melody index has its own fixed seed, so a tune comes out the same on every render.
        Rng rng(static_cast<uint64_t>(seed) * 7919u + 17u);
        std::vector<Step> out;
        int degree = 7;
        for (int b = 0; b < 8; ++b) {
            const Chord& c = s.chords[b % s.chordCount];
            // Times run from the start of the eight-bar phrase, 0 to 16 s. render shifts them into
            // each bar.
            double t = b * bar;
            while (t < (b + 1) * bar - 1e-9) {
                double inBar = t - b * bar;
                // Strong means beats one and three. The 1e-9 tolerance absorbs rounding in the
                // summed lengths.
                bool strong = std::fmod(inBar, beat * 2.0) < 1e-9;
                double length = beat * (rng.uniform() < 0.3 ? 1.0 : 0.5);
                // In the fourth and eighth bars of the phrase, a note starting at or after beat
                // three is held to the bar's end.
                if (b % 4 == 3 && inBar >= beat * 2.0 - 1e-9)
                    length = (b + 1) * bar - t; // phrase ends held
                if (!strong && rng.uniform() < 0.18) {
                    t += length;
                    continue;
                }
                if (strong) {
                    // nearest chord tone
                    int best = degree, bestDist = 99;
                    // Among the degrees whose pitch class matches a chord tone, finds the one
                    // nearest the current degree. The strict comparison keeps the lowest on a tie.
                    for (int d = 0; d < scaleSize; ++d)
                        for (int tone : chordTones(c))
                            if ((scale[d] - tone) % 12 == 0 && std::abs(d - degree) < bestDist) {
                                bestDist = std::abs(d - degree);
                                best = d;
                            }
                    degree = best;
                } else {
                    // Weak beats take a random step, held within degrees 3 to 13 (notes 62 to 79).
                    degree = std::clamp(degree + rng.below(5) - 2, 3, scaleSize - 2);
                }
                // Sounding 90% of the slot leaves a short gap before the next note.
                out.push_back({scale[degree], t, length * 0.9});
                t += length;
            }
        }
        return out;
    }

} // namespace

MusicSynth::Stereo MusicSynth::render()
{
    // 192 s at 32000 Hz gives 6,144,000 frames.
    const size_t frames = static_cast<size_t>(seconds() * kSampleRate);
    Mixer mix(frames);
    Rng rng(2024);

    for (const Section& s : sections) {
        std::vector<Step> tune;
        if (s.melody >= 0)
            tune = melody(s, s.melody);
        for (int b = s.firstBar; b <= s.lastBar; ++b) {
            const int inSection = b - s.firstBar;
            // For the four- and eight-chord progressions, this is the chord melody chose for the
            // same bar of the phrase.
            const Chord& c = s.chords[inSection % s.chordCount];
            const double t0 = b * bar;
            std::vector<int> tones = chordTones(c);

            // Chord tones an octave up, panned left, centre and right. The 0.8 s release spills
            // into the next bar.
            if (s.pad)
                for (int k = 0; k < 3; ++k)
                    note(mix, Voice::Pad, tones[k] + 12, t0, bar, 0.10, -0.5 + 0.5 * k);

            // Bass: root on eighths with an octave jump on the off-beats.
            if (s.kick || s.snare)
                for (int e = 0; e < 8; ++e)
                    note(mix, Voice::Bass, c.root - 12 + ((e % 2) ? 12 : 0), t0 + e * beat / 2.0,
                         beat / 2.0 * 0.8, 0.30, 0.0);
            else
                note(mix, Voice::Bass, c.root - 12, t0, bar * 0.95, 0.22, 0.0);

            if (s.arp)
                for (int e = 0; e < 16; ++e) {
                    // e = 0 to 5 pick tones 0, 2, 1, 0, 0, 2, two octaves above the chord. The
                    // last two sixteenths of each eight go a further octave up.
                    int tone = tones[(e * 2 + (e / 4)) % 3] + 24 + ((e % 8) >= 6 ? 12 : 0);
                    note(mix, Voice::Arp, tone, t0 + e * beat / 4.0, beat / 4.0, 0.07,
                         (e % 2) ? 0.4 : -0.4);
                }

            for (int q = 0; q < 4; ++q) {
                double t = t0 + q * beat;
                // Kicks on beats one and three, plus beat four in every fourth bar of the section.
                if (s.kick && (q % 2 == 0 || (q == 3 && inSection % 4 == 3)))
                    kick(mix, t, 0.75);
                if (s.snare && q % 2 == 1)
                    noiseHit(mix, rng, t, 0.22, 18.0, 0.25, 185.0, 0.1, false);
                // Hats fall on every eighth. Sections without kick or snare keep only the off-beat
                // one, which is the louder and longer of the two.
                for (int h = 0; h < 2; ++h)
                    if (s.kick || s.snare || h == 1)
                        noiseHit(mix, rng, t + h * beat / 2.0, h ? 0.10 : 0.06, h ? 25.0 : 60.0,
                                 0.15, 0.0, 0.3, true);
            }

            if (s.lead)
                for (const Step& st : tune) {
                    // The eight-bar tune repeats every eight bars of the section. Only steps
                    // starting within this bar play here.
                    double start = st.start - (inSection % 8) * bar;
                    if (start >= 0.0 && start < bar - 1e-9) {
                        int octave = (s.melody == 2) ? 12 : 0;
                        note(mix, Voice::Lead, st.midi + octave, t0 + start, st.length, 0.16,
                             -0.15);
                        if (s.melody == 2)
                            note(mix, Voice::Lead, st.midi, t0 + start, st.length, 0.07, 0.3);
                    }
                }
        }
    }

    // Feedback echo on the whole mix (wrapping like the notes), then a soft limiter.
    const size_t delay = static_cast<size_t>(beat * 0.75 * kSampleRate);
    // The echo lags 0.375 s, or 12000 frames. Each side takes the other channel's dry signal and
    // wet feedback, so repeats bounce between left and right.
    std::vector<float> wetL(frames, 0.0f), wetR(frames, 0.0f);
    for (int pass = 0; pass < 2; ++pass) // the second pass carries the echo round the loop point
        for (size_t i = 0; i < frames; ++i) {
            // On the first pass, the wet values read for i below the delay are still zero. The
            // second pass redoes them with the tail built in the first.
            size_t j = (i + frames - delay) % frames;
            wetL[i] = static_cast<float>(0.3 * mix.right[j] + 0.35 * wetR[j]);
            wetR[i] = static_cast<float>(0.3 * mix.left[j] + 0.35 * wetL[j]);
        }
    Stereo out;
    out.left.resize(frames);
    out.right.resize(frames);
    // Starts above zero so that silence cannot cause a division by zero.
    double peak = 1e-9;
    for (size_t i = 0; i < frames; ++i)
        peak = std::max({peak, std::fabs(std::tanh(static_cast<double>(mix.left[i] + wetL[i]))),
                         std::fabs(std::tanh(static_cast<double>(mix.right[i] + wetR[i])))});
    // Scales the loudest soft-clipped sample to 0.89 of full scale, which keeps the converted
    // samples well inside the int16 range.
    const double gain = 0.89 / peak;
    for (size_t i = 0; i < frames; ++i) {
        out.left[i] =
            static_cast<int16_t>(std::lround(32767.0 * gain * std::tanh(mix.left[i] + wetL[i])));
        out.right[i] =
            static_cast<int16_t>(std::lround(32767.0 * gain * std::tanh(mix.right[i] + wetR[i])));
    }
    return out;
}

} // namespace datagen
