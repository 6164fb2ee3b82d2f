# arqam_read_sound_table(<table> <out-var>)
#
# Reads sounds.table and sets <out-var> to its rows, each one the fields
# file, role and sha256 joined by "|", then the words it says (possibly
# none). A malformed or repeated row stops CMake, quoting the row.
function(arqam_read_sound_table table out)
    if(NOT EXISTS "${table}")
        message(FATAL_ERROR "The sound table ${table} is missing.")
    endif()
    file(STRINGS "${table}" lines REGEX "^[ \t]*[^# \t]" ENCODING UTF-8)
    set(rows "")
    set(files "")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(NOT line MATCHES "^(sounds/[a-z0-9_/]+\\.wav)[ \t]+([A-Za-z]+)[ \t]+([0-9a-f]+|-)([ \t]+(.*))?$")
            message(FATAL_ERROR "${table}: this row does not read file role sha256 [says]:\n  ${line}")
        endif()
        set(name "${CMAKE_MATCH_1}")
        list(FIND files "${name}" earlier)
        if(NOT earlier EQUAL -1)
            message(FATAL_ERROR "${table}: ${name} has two rows.")
        endif()
        list(APPEND files "${name}")
        list(APPEND rows "${name}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}|${CMAKE_MATCH_5}")
    endforeach()
    set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The one form every sound file has: 16-bit mono PCM WAV at this rate with
# the plain 44-byte header, and no longer than this, so that no answer's
# sounds outlast the next answer by much.
set(ARQAM_SOUND_RATE 22050)
set(ARQAM_SOUND_MAX_SECONDS 3)

function(_arqam_sound_fail path what)
    message(FATAL_ERROR
        "Sound asset ${path}: ${what}.\n"
        "The sounds in ui/assets/sounds are made by tools/soundgen; run\n"
        "  /usr/bin/python3 tools/soundgen/soundgen.py build\n"
        "(see tools/soundgen/README.md) or restore the file from git.")
endfunction()

# The hex digits of <value> as a little-endian number of <bytes> bytes.
function(_arqam_le_hex value bytes out)
    set(hex "")
    foreach(i RANGE 1 ${bytes})
        math(EXPR byte "${value} % 256" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${byte}" 2 -1 byte)
        string(LENGTH "${byte}" len)
        if(len EQUAL 1)
            set(byte "0${byte}")
        endif()
        string(APPEND hex "${byte}")
        math(EXPR value "${value} / 256")
    endforeach()
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# arqam_check_sound(<folder> <row>)
#
# Configure-time check of the file a row of arqam_read_sound_table()
# describes: it exists, its header is exactly the one of the form above for
# its size (so a cut or padded file fails too), it is not too long, and it
# has the row's SHA-256. Any failure stops CMake naming the file.
function(arqam_check_sound folder row)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 2 want_sum)
    set(path "${folder}/${name}")
    if(NOT EXISTS "${path}")
        _arqam_sound_fail("${path}" "the file is missing")
    endif()
    if(want_sum STREQUAL "-")
        _arqam_sound_fail("${path}" "sounds.table has no SHA-256 for it yet")
    endif()
    file(SIZE "${path}" size)
    set(header_bytes 44)
    math(EXPR data_bytes "${size} - ${header_bytes}")
    math(EXPR max_bytes "${ARQAM_SOUND_RATE} * 2 * ${ARQAM_SOUND_MAX_SECONDS}")
    if(data_bytes LESS 2)
        _arqam_sound_fail("${path}" "the file is empty or truncated (${size} bytes)")
    endif()
    if(data_bytes GREATER max_bytes)
        _arqam_sound_fail("${path}" "longer than ${ARQAM_SOUND_MAX_SECONDS} seconds")
    endif()
    math(EXPR riff_bytes "${size} - 8")
    math(EXPR byte_rate "${ARQAM_SOUND_RATE} * 2")
    _arqam_le_hex(${riff_bytes} 4 riff)
    _arqam_le_hex(${ARQAM_SOUND_RATE} 4 rate)
    _arqam_le_hex(${byte_rate} 4 bytes_per_second)
    _arqam_le_hex(${data_bytes} 4 data)
    string(HEX "RIFF" riff_tag)
    string(HEX "WAVEfmt " wave_tag)
    string(HEX "data" data_tag)
    # fmt chunk of 16 bytes: PCM (1), one channel, the rate, the bytes a
    # second, 2 bytes a frame, 16 bits a sample.
    set(want "${riff_tag}${riff}${wave_tag}10000000" "01000100" "${rate}${bytes_per_second}"
             "02001000" "${data_tag}${data}")
    string(JOIN "" want ${want})
    file(READ "${path}" header OFFSET 0 LIMIT ${header_bytes} HEX)
    if(NOT header STREQUAL want)
        _arqam_sound_fail("${path}" "not 16-bit mono PCM WAV at ${ARQAM_SOUND_RATE} Hz with a 44-byte header "
            "matching its size; its header is ${header} (hex)")
    endif()
    file(SHA256 "${path}" sum)
    if(NOT sum STREQUAL want_sum)
        _arqam_sound_fail("${path}" "the file is damaged or was changed by hand: its SHA-256 is not the one in sounds.table")
    endif()
endfunction()
