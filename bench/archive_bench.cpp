// Extracting a 256 MiB archive entry: throughput next to plain zlib inflating the same stream, and the
// memory the extraction takes on top of the process (targets: at most 16 MB, at least 0.8 times zlib).
#include "archive/archive_format.h"
#include "archive/archive_reader.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kEntrySize = 256u << 20;

void PutLe32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An archive with one 256 MiB entry of a repeated word, deflated piece by piece so that the entry never
// sits in memory whole: the archive is about 250 KB, as a small hostile or damaged one could be.
struct BigEntryArchive {
    fs::path dir;
    fs::path file;
    Bytes stream; // the entry's zlib stream

    BigEntryArchive() {
        std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        file = dir / "big.cva";
        fs::create_directories(dir / "out");

        const std::string line = "Kommandant ";
        const Bytes piece(line.begin(), line.end());
        z_stream zs{};
        deflateInit(&zs, Z_DEFAULT_COMPRESSION);
        Bytes out(1 << 16);
        for (std::uint64_t fed = 0; fed < kEntrySize;) {
            const auto n = static_cast<uInt>(std::min<std::uint64_t>(piece.size(), kEntrySize - fed));
            fed += n;
            const int flush = fed == kEntrySize ? Z_FINISH : Z_NO_FLUSH;
            zs.next_in = const_cast<std::uint8_t*>(piece.data());
            zs.avail_in = n;
            do {
                zs.next_out = out.data();
                zs.avail_out = static_cast<uInt>(out.size());
                deflate(&zs, flush);
                stream.insert(stream.end(), out.data(), out.data() + (out.size() - zs.avail_out));
            } while (zs.avail_out == 0);
        }
        deflateEnd(&zs);

        const std::string name = "Big.dat";
        Bytes bytes = {'B', 'e', 'n', 'c', 'h', 0};
        PutLe32(bytes, static_cast<std::uint32_t>(stream.size()));
        PutLe32(bytes, kEntrySize);
        bytes.push_back(static_cast<std::uint8_t>(name.size()));
        bytes.push_back(0);
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        PutLe32(bytes, 0);
        bytes.insert(bytes.end(), corvane::archive::kSignature.begin(), corvane::archive::kSignature.end());
        PutLe32(bytes, 0);
        PutLe32(bytes, kEntrySize);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~BigEntryArchive() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void RemoveOutput() const { fs::remove(dir / "out" / "Big.dat"); }

    void Extract() const {
        corvane::ArchiveReader reader;
        reader.Open(file);
        reader.ReadTrailer();
        reader.ReadTitle();
        while (reader.NextEntry())
            reader.ExtractEntry((dir / "out").string());
    }
};

const BigEntryArchive& Archive() {
    static const BigEntryArchive archive;
    return archive;
}

// Plain zlib: the whole stream inflated into one buffer of the entry's size, which stays allocated.
void InflatePlain(const Bytes& stream, Bytes& out) {
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK ||
        size != kEntrySize)
        std::abort();
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The extraction's own high-water mark: in a child process, its peak resident size less what it held
// when it started (the bench runner's pages it shares).
double ExtractionPeakMegabytes() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const long before = ResidentKilobytes();
        Archive().Extract();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long grown = usage.ru_maxrss - before;
        (void)!::write(pipeEnds[1], &grown, sizeof grown);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    long grown = -1;
    if (::read(pipeEnds[0], &grown, sizeof grown) != sizeof grown)
        grown = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return grown < 0 ? -1 : static_cast<double>(grown) / 1024.0;
}

template <class F>
double SecondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Seconds(std::chrono::steady_clock::now() - start);
}

// Each iteration inflates the stream with plain zlib and then extracts it, so that both see the same
// machine (others' work on it comes and goes); the time reported is the extraction's.
void BM_ExtractBigEntry(benchmark::State& state) {
    const auto& archive = Archive();
    Bytes plain(kEntrySize);
    InflatePlain(archive.stream, plain);
    archive.Extract();
    double plainSeconds = 0, extractSeconds = 0;
    for (auto _ : state) {
        plainSeconds += SecondsOf([&] { InflatePlain(archive.stream, plain); });
        archive.RemoveOutput(); // a first install: the page cache need not drop an older copy
        const double extract = SecondsOf([&] { archive.Extract(); });
        extractSeconds += extract;
        state.SetIterationTime(extract);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kEntrySize);
    state.counters["speed_vs_zlib"] = plainSeconds / extractSeconds;
    state.counters["peak_MB"] = ExtractionPeakMegabytes();
    state.counters["archive_KB"] = static_cast<double>(fs::file_size(archive.file)) / 1024.0;
}
BENCHMARK(BM_ExtractBigEntry)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

void BM_InflateBigEntryPlainZlib(benchmark::State& state) {
    const auto& archive = Archive();
    Bytes out(kEntrySize);
    for (auto _ : state) {
        InflatePlain(archive.stream, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kEntrySize);
}
BENCHMARK(BM_InflateBigEntryPlainZlib)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
