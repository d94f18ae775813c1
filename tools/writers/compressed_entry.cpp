/*
 * Turns a stored entry into a compressed one by replacing its data with the output of the
 * compressor the method number selects.
 */
#include <stdexcept>

#include "tools/writers/legacy_methods.h"

namespace writers {

ZipEntry CompressedEntry(const std::string& name, const Bytes& data, uint16_t method, uint16_t flags) {
    ZipEntry e = StoredEntry(name, data);
    e.Method = method;
    e.Flags = flags;
    switch (method) {
        case 0: break;
        case 1: e.Data = Shrink(data); break;
        case 2:
        case 3:
        case 4:
        // Methods 2 to 5 carry factors 1 to 4: method 3 reduces with factor 2.
        case 5: e.Data = Reduce(data, method - 1); break;
        case 6: e.Data = Implode(data, flags); break;
        default: throw std::invalid_argument("no compressor for method " + std::to_string(method));
    }
    return e;
}

}  // namespace writers
