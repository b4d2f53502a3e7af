// Fuzzes the installer's reading of a packed program's needed libraries: any bytes either give a list of
// names taken from inside the input or an ElfError, never a read outside it.
#include "setup/library_check.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        for (const std::string& name : corvane::setup::NeededLibraries(std::span(data, size)))
            if (name.size() > size)
                std::abort();
    } catch (const corvane::setup::ElfError&) {
    }
    return 0;
}
