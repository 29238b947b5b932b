// libFuzzer harness: the version reader must never crash or read outside the input, and every
// failure must carry a message for the user.
#include "versioninfo/VersionReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const travune::versioninfo::VersionResult r =
        travune::versioninfo::VersionReader::read({data, size});
    if (r.ok()) {
        if (r.version().installedVersionText().isEmpty())
            __builtin_trap();
    } else if (r.errorString().isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
