# Damage done to a copy of a checked file, as a bad copy or a careless edit
# would do it. Included by the guard scripts, which run in script mode and
# keep their scratch files in WORK.

# One byte at offset replaced by byte, written as printf reads it ("\\xA5").
function(overwrite_byte file offset byte)
    execute_process(COMMAND printf "${byte}" OUTPUT_FILE "${WORK}/byte")
    execute_process(COMMAND dd "if=${WORK}/byte" "of=${file}" bs=1 "seek=${offset}" conv=notrunc
                            status=none)
endfunction()

# missing: the file gone; truncated: only its first keep bytes left, so its
# header still reads right; flipped: one byte in the middle changed, its size
# and header left alone. Any other damage is the caller's own.
function(damage_file file damage keep)
    if(damage STREQUAL "missing")
        file(REMOVE "${file}")
    elseif(damage STREQUAL "truncated")
        execute_process(COMMAND head -c ${keep} "${file}" OUTPUT_FILE "${WORK}/cut")
        file(RENAME "${WORK}/cut" "${file}")
    elseif(damage STREQUAL "flipped")
        file(SIZE "${file}" size)
        math(EXPR middle "${size} / 2")
        overwrite_byte("${file}" ${middle} "\\xA5")
    endif()
endfunction()
