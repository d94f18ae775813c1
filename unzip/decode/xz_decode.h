// Entries of method 95: an xz stream, decoded by liblzma's stream decoder
// (whose integrity check is checked too) and driven over the entry's source
// and sink by DecodeStream. Only with TExtractOptions::LaterMethods.
#pragma once

#include "unzip/decode/liblzma_stream.h"

namespace tqzip {

class TXzState final : public TStreamDecoder {
public:
    // Sets the decoder up; false when memory ran out.
    bool Start();
    // Decodes Step's input into its room; the stream ends with its footer.
    TStreamState Run(TStreamStep& Step, std::string& Why) override { return lzma_.Run(Step, Why); }

private:
    TLiblzmaStream lzma_;
};

}  // namespace tqzip
