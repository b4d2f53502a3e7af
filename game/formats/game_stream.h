// The game stream: the whole game as the saved-game file and the server transfer carry it, read from
// and written to an abstract byte stream. Loading is all or nothing: on a FormatError the document is
// unchanged; the listener shows progress and the warnings that do not stop the load.
#pragma once

#include "base/byte_stream.h"
#include "base/load_listener.h"
#include "game/model/corvane95_doc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

void SerializeGame(CCorvane95Doc& doc, ByteSink& out); // storing
void SerializeGame(CCorvane95Doc& doc, ByteSource& in, LoadListener& listener);
void SerializeGame(CCorvane95Doc& doc, ByteSource& in);
void SaveGameFile(CCorvane95Doc& doc, const std::string& path);
void LoadGameFile(CCorvane95Doc& doc, const std::string& path, LoadListener& listener);
void LoadGameFile(CCorvane95Doc& doc, const std::string& path);

// The size of an object record in the stream, by kind.
std::size_t ObjectRecordSize(ObjectKind kind);
// The object section of the stream before compression: every record in list order, then 'F'.
std::vector<std::uint8_t> ObjectSectionBytes(const ObjectList& objects);

} // namespace corvane
