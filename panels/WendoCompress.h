#pragma once
// The library's compressed-stream format: a 32-bit total, then chunks of a 32-bit size and the
// encoded piece. Mode 0 encodes with the library's LZRW codec, mode 1 with zlib; the format does
// not record the mode, writer and reader agree on it.
#include <cstdint>
#include <vector>
#include "host/rtl/Classes.h"

RTL_DECLARE_EXCEPTION(EWendoCompressError, Exception);

constexpr int WendoLZRWPieceSize = 32781;
constexpr int WendoZlibPieceSize = 32767;

// Writes one compressed stream of the Count bytes from Source's position to Dest's position.
void WendoCompressStream(TStream& Source, TStream& Dest, int64_t Count, int Mode);
// Reads one compressed stream from Source's position and appends the restored bytes to Dest.
// A damaged stream (sizes beyond what the stream holds, a chunk that does not decode within its
// piece) raises EWendoCompressError; zlib errors raise "Compression error " and the code.
void WendoDecompressStream(TStream& Source, TStream& Dest, int Mode);

// Encodes one piece of n bytes (1..32781) into Dest (room for n + 6 bytes); returns the chunk
// size. A piece that does not shrink is stored (flag 128 and the bytes).
Word WendoLZRWCompress(const uint8_t* Source, uint8_t* Dest, int n);
// Restores one chunk into Dest (room for DestSize bytes); returns the restored size. A chunk
// that would write past DestSize or copy from before the start raises EWendoCompressError.
int WendoLZRWDecompress(const uint8_t* Source, uint8_t* Dest, int ChunkSize, int DestSize);

// One zlib chunk (deflate level 9, zlib format) and its inverse; the results are the bytes.
std::vector<uint8_t> WendoZCompressBuf(const uint8_t* InBuf, int InBytes);
// MaxOut bounds the restored size (raises EWendoCompressError beyond it).
std::vector<uint8_t> WendoZDecompressBuf(const uint8_t* InBuf, int InBytes, int MaxOut);
// A non-negative zlib result passes; a negative one raises "Compression error " and the code.
int WendoZCheck(int Code);
