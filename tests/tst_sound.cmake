# The game's sound: without a device (tst_sound), and heard through the
# private sound server that tests/with-services starts (tst_sound_real).
# A hung sound server is a socket of Qt Network's that never answers.
find_package(Qt6 6.4 REQUIRED COMPONENTS Network)
arqam_add_test(tst_sound SOURCES tst_sound.cpp LIBS arqam_sound Qt6::Network)
add_executable(tst_sound_real tst_sound_real.cpp)
target_link_libraries(tst_sound_real PRIVATE Qt6::Test arqam_sound)
add_test(NAME tst_sound_real COMMAND tst_sound_real heardInOrder outOfRangeCueIsSilent
                                     frozenServerHoldsUpNothing soundComesBackWithTheServer)
# Real X input, taking turns with the other window tests.
set_tests_properties(tst_sound_real PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb"
                                               RESOURCE_LOCK x-input)
# A hundred cues in a row, about three minutes of sound: started first, as
# it mostly waits, and beside the others, as it sends no X input.
add_test(NAME tst_sound_endurance COMMAND tst_sound_real everyPlayHeardWhole)
set_tests_properties(tst_sound_endurance PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" COST 1000
                                                     TIMEOUT 900)
# They record everything the one sound server of tests/with-services plays.
set_property(TEST tst_sound_real tst_sound_endurance APPEND PROPERTY RESOURCE_LOCK sound-server)
foreach(test tst_sound tst_sound_real)
    target_compile_definitions(${test} PRIVATE
        ARQAM_BINARY="$<TARGET_FILE:arqam>"
        ARQAM_SOUND_FOLDER="${CMAKE_SOURCE_DIR}/ui/assets"
        ARQAM_SOUND_MODULE_BUILD_DIR="$<TARGET_FILE_DIR:arqam-sound>"
        ARQAM_SOUND_MODULE_FILE="$<TARGET_FILE_NAME:arqam-sound>")
    add_dependencies(${test} arqam arqam-sound)
endforeach()

# The build refuses a missing or damaged sound, naming it.
add_test(NAME tst_sound_guards
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/ui/assets
            -DCHECKS=${CMAKE_SOURCE_DIR}/ui/sound/CheckSounds.cmake
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sound-guards
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tst_sound_guards.cmake)
