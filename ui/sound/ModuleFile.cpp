/*
 * Checks, before a shared object is loaded, that the file is an ELF shared object of this
 * machine's word size and byte order whose program header table, section header table and every
 * segment lie within the file's size. It reads the fixed header, then walks the program headers
 * one by one; a failed open, short read, mismatch or out-of-range extent gives false.
 */
#include "ModuleFile.h"

#include <QFile>

#include <elf.h>
#include <link.h>

#include <cstring>

namespace ui::sound::ModuleFile {

namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

// This machine's kind of ELF, as the program itself was built.
#if __SIZEOF_POINTER__ == 8
constexpr unsigned char kClass = ELFCLASS64;
#else
constexpr unsigned char kClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif

// True when count entries of each bytes from offset end within size; dividing the room left
// instead of multiplying count by each cannot overflow. Example: offset 64, count 3, each 56, size
// 200 gives (200-64)/56 = 2, so 3 entries do not fit.
bool fits(quint64 offset, quint64 count, quint64 each, quint64 size) {
    return offset <= size && (each == 0 || count <= (size - offset) / each);
}

} // namespace

bool isWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const quint64 size = quint64(file.size());
    Header header{};
    // Each program header is read as one Segment, so e_phentsize must equal its size.
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kClass ||
        header.e_ident[EI_DATA] != kByteOrder || header.e_type != ET_DYN ||
        header.e_phentsize != sizeof(Segment) ||
        !fits(header.e_phoff, header.e_phnum, header.e_phentsize, size) ||
        !fits(header.e_shoff, header.e_shnum, header.e_shentsize, size)) {
        return false;
    }
    if (!file.seek(qint64(header.e_phoff))) {
        return false;
    }
    for (int i = 0; i < header.e_phnum; ++i) {
        Segment segment{};
        if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) !=
                qint64(sizeof segment) ||
            !fits(segment.p_offset, segment.p_filesz, 1, size)) {
            return false;
        }
    }
    return true;
}

} // namespace ui::sound::ModuleFile
