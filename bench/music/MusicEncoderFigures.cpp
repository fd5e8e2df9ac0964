// Figures for choosing the music's Vorbis quality: each house tune is rendered as the generator
// renders it, encoded at several qualities, decoded and set against the unencoded render (loudness,
// one-third-octave band spectrum, plain signal-to-error ratio) beside its bitrate and size.
// Usage: music_encoder_figures [HOUSE 1..4]
#include "HouseCatalog.h"
#include "MusicComposer.h"

#include <ebur128.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// In-place radix-2 forward transform, without scaling. The length must be a power of two, since
// the spans double from 2 up to n; spectralDiff passes 4096.
static void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting along with i but carrying from the
    // top bit down. For n = 8, i = 1 gives j = 4 and swaps the two; at i = 4, j is 1, and the i <
    // j test keeps the pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into one of len; wn steps through the
    // roots of unity, so one product serves both u + v and u - v.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * M_PI / double(len);
        const std::complex<double> w(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * wn;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}
// Integrated loudness of the whole buffer. The samples are interleaved stereo, so the frame count
// is half the size.
static double lufs(const std::vector<float>& x, int rate) {
    ebur128_state* st = ebur128_init(2, unsigned(rate), EBUR128_MODE_I);
    ebur128_add_frames_float(st, x.data(), x.size() / 2);
    double l;
    ebur128_loudness_global(st, &l);
    ebur128_destroy(&st);
    return l;
}
// Mean absolute difference of the band spectra (1/3 octave, 50 Hz..16 kHz) in dB, over frames
// of 4096 where the render is above -70 dBFS in the band; and the same above 4 kHz only.
static void spectralDiff(const std::vector<float>& a, const std::vector<float>& b, int rate,
                         double& all, double& high) {
    const size_t n = 4096;
    std::vector<double> win(n);
    // A Hann window fades both ends of the frame, which keeps a strong tone from leaking into
    // distant bands.
    for (size_t i = 0; i < n; ++i) win[i] = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
    std::vector<double> edges;
    for (double f = 50; f < 16000; f *= std::pow(2.0, 1.0 / 3)) edges.push_back(f);
    double sum = 0, sumH = 0;
    long cnt = 0, cntH = 0;
    const size_t frames = std::min(a.size(), b.size()) / 2;
    // Looks at 4096 frames out of each 16384, and drops a tail too short for a window.
    for (size_t start = 0; start + n <= frames; start += n * 4) {
        for (int c = 0; c < 2; ++c) {
            std::vector<std::complex<double>> A(n), B(n);
            for (size_t i = 0; i < n; ++i) {
                A[i] = a[(start + i) * 2 + c] * win[i];
                B[i] = b[(start + i) * 2 + c] * win[i];
            }
            fft(A);
            fft(B);
            for (size_t e = 0; e + 1 < edges.size(); ++e) {
                size_t k0 = size_t(edges[e] * n / rate), k1 = size_t(edges[e + 1] * n / rate);
                // A narrow low band can start and end in the same bin: at 96000 Hz, 50 Hz and 63
                // Hz both fall in bin 2. It still gets that one bin.
                if (k1 <= k0) k1 = k0 + 1;
                double pa = 0, pb = 0;
                for (size_t k = k0; k < k1; ++k) {
                    pa += std::norm(A[k]);
                    pb += std::norm(B[k]);
                }
                // The 1e-20 keeps the logarithm finite: a silent band comes out at -200 dB and is
                // passed over below.
                const double da = 10 * std::log10(pa / (n * n / 4.0) + 1e-20);
                if (da < -70) continue;
                const double d = std::fabs(da - 10 * std::log10(pb / (n * n / 4.0) + 1e-20));
                sum += d;
                ++cnt;
                if (edges[e] >= 4000) {
                    sumH += d;
                    ++cntH;
                }
            }
        }
    }
    all = sum / cnt;
    // With no band counted from 4 kHz up, the sum is 0 too, and the divisor of 1 makes the result
    // 0.
    high = sumH / std::max(1L, cntH);
}
int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // Text that is not a number becomes 0 and so ends at the usage message; houses count from 1,
    // the catalog from 0.
    const int house = argc > 1 ? std::atoi(argv[1]) : 1;
    if (house < 1 || house > int(HouseCatalog::houses().size())) {
        fprintf(stderr, "usage: music_encoder_figures [HOUSE 1..%zu]\n",
                HouseCatalog::houses().size());
        return 1;
    }
    SoundFontRenderer renderer(ZIBBO_SOUNDFONT);
    std::string error;
    const LoopBuffer tune =
        MusicComposer::compose(HouseCatalog::houses()[size_t(house - 1)].theme, renderer, error);
    if (!error.empty()) {
        fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::vector<float>& ref = tune.samples();
    const double refL = lufs(ref, tune.sampleRate());
    printf("house%d %.1f s, render %.2f LUFS\n", house, tune.seconds(), refL);
    for (double q : {0.1, 0.2, 0.3, 0.4, 0.45, 0.5}) {
        const std::string path = "music-encoder-figures.ogg";
        SF_INFO info{};
        info.samplerate = tune.sampleRate();
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!f) {
            fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
            return 1;
        }
        // The quality has to be set before the first write, which fixes the encoder's settings.
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
        // in small blocks, as the generator feeds it: one huge write overruns the encoder
        for (long at = 0; at < tune.frames(); at += 4096)
            sf_writef_float(f, ref.data() + at * 2, std::min(4096L, tune.frames() - at));
        // Closing writes out what the encoder still holds, so the size and the decoded samples
        // below cover the whole tune.
        sf_close(f);
        struct stat st;
        stat(path.c_str(), &st);
        SF_INFO in{};
        SNDFILE* r = sf_open(path.c_str(), SFM_READ, &in);
        std::vector<float> dec(size_t(in.frames) * 2);
        sf_readf_float(r, dec.data(), in.frames);
        sf_close(r);
        double all, high;
        spectralDiff(ref, dec, tune.sampleRate(), all, high);
        double err = 0, sig = 0;
        // Compares sample by sample over the shorter length, so a phase shift counts as error even
        // where the band spectra agree.
        for (size_t i = 0; i < std::min(ref.size(), dec.size()); ++i) {
            err += double(dec[i] - ref[i]) * (dec[i] - ref[i]);
            sig += double(ref[i]) * ref[i];
        }
        // The bitrate comes from the file size: 960000 bytes for 60 s would be 128 kbps. A
        // positive dLUFS means the decoded tune is louder than the render.
        printf(
            "q%.2f %6.1f kbps  %.1f MB  dLUFS %+.3f  band-spectrum diff %.2f dB (>=4k %.2f dB)  "
            "SNR %.1f dB\n",
            q, st.st_size * 8.0 / tune.seconds() / 1000, st.st_size / 1e6,
            lufs(dec, tune.sampleRate()) - refL, all, high, 10 * std::log10(sig / err));
        std::remove(path.c_str());
    }
}
