#pragma once
// A memory USB link whose device bytes come from the fuzz input, handed to the reader in pieces
// of a size the input picks; the user's abort goes to the proxy.
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct ZFuzzChunkedLink : ZUSBMemoryLink
{
    // `pieceByte` picks pieces of 1 to 200 bytes.
    ZFuzzChunkedLink(const uint8_t* bytes, size_t count, uint8_t pieceByte, ZVarnelloDeviceProxy& user)
        : data(bytes), size(count), piece(1 + pieceByte % 200), proxy(user)
    {
    }

    // Hands the input's bytes from `from` up to `end` to the reader.
    void ZfeedPieces(size_t from, size_t end)
    {
        for (; from < end; from += piece)
            ZaddPiece(data + from, std::min(piece, end - from));
    }

    const uint8_t* const data;
    const size_t size;
    const size_t piece;
    ZVarnelloDeviceProxy& proxy;
};
