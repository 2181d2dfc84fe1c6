# Builds JUCE's plug-in wrappers from a patched copy of Debian's juce_audio_plugin_client
# module. Debian's JUCE stays the dependency: its module sources are copied into the build
# tree at configure time, the project's patch is applied to the copy (every context line must
# match: no fuzz), and the wrapper targets that JUCE's package defines are pointed at the copy. A patch that does not apply stops the
# configuration, so a different JUCE can never be built with the patch silently missing.
#
#   corvel_use_patched_plugin_client (PATCH_FILE EXTRA_FILES...)
#
# EXTRA_FILES are paths below JUCE's modules folder that the patch also changes; each is
# copied into the copy's VST3 folder first (the patched wrapper includes them from there).
# Call it after find_package (JUCE) and before juce_add_plugin.

function(corvel_use_patched_plugin_client patch_file)
    find_program(CORVEL_PATCH_PROGRAM patch)
    if(NOT CORVEL_PATCH_PROGRAM)
        message(FATAL_ERROR "patch(1) is needed to apply ${patch_file} to JUCE's plug-in wrapper (Debian: apt-get install patch)")
    endif()

    set(module "juce_audio_plugin_client")
    set(source "${JUCE_MODULES_DIR}/${module}")
    set(copy_root "${CMAKE_BINARY_DIR}/juce-patched")
    set(copy "${copy_root}/${module}")
    set(stamp_file "${copy_root}/applied.stamp")

    if(NOT EXISTS "${source}/${module}.h")
        message(FATAL_ERROR "JUCE's ${module} module was not found at ${source}")
    endif()

    # The copy is made again only when the patch or one of the files it changes differs, so
    # that a re-run of CMake does not make the wrapper compile again.
    file(SHA256 "${patch_file}" stamp)
    foreach(file IN ITEMS "${source}/VST3/juce_VST3_Wrapper.cpp" ${ARGN})
        if(NOT IS_ABSOLUTE "${file}")
            set(file "${JUCE_MODULES_DIR}/${file}")
        endif()
        file(SHA256 "${file}" hash)
        string(APPEND stamp " ${hash}")
    endforeach()

    set(applied "")
    if(EXISTS "${stamp_file}")
        file(READ "${stamp_file}" applied)
    endif()

    if(NOT applied STREQUAL stamp OR NOT EXISTS "${copy}/${module}.h")
        file(REMOVE_RECURSE "${copy}")
        file(REMOVE "${stamp_file}")
        file(COPY "${source}" DESTINATION "${copy_root}")
        foreach(file IN LISTS ARGN)
            file(COPY "${JUCE_MODULES_DIR}/${file}" DESTINATION "${copy}/VST3")
        endforeach()

        foreach(step IN ITEMS check apply)
            set(dry_run "")
            if(step STREQUAL "check")
                set(dry_run "--dry-run")
            endif()
            execute_process(
                COMMAND "${CORVEL_PATCH_PROGRAM}" -p1 --forward --batch --fuzz=0 --no-backup-if-mismatch
                        ${dry_run} -i "${patch_file}"
                WORKING_DIRECTORY "${copy_root}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
            if(NOT result EQUAL 0)
                file(REMOVE_RECURSE "${copy}")
                message(FATAL_ERROR
                    "The project's patch to JUCE's plug-in wrapper does not apply to ${source}: "
                    "the lines it changes are not there (another JUCE version?).\n"
                    "Patch: ${patch_file}\n${output}")
            endif()
        endforeach()

        file(WRITE "${stamp_file}" "${stamp}")
        message(STATUS "JUCE plug-in wrapper: patched copy of ${source} in ${copy}")
    endif()

    # Every wrapper target JUCE's package made from the module (one per plug-in format, and
    # the shared utilities) compiles the copy's sources instead of Debian's.
    set(targets juce_audio_plugin_client_utils)
    foreach(kind IN ITEMS AU AUv3 AAX LV2 Standalone Unity VST VST3)
        list(APPEND targets juce_audio_plugin_client_${kind})
    endforeach()

    foreach(target IN LISTS targets)
        if(NOT TARGET ${target})
            continue()
        endif()
        get_target_property(sources ${target} INTERFACE_SOURCES)
        list(TRANSFORM sources REPLACE "^${source}/" "${copy}/")
        set_property(TARGET ${target} PROPERTY INTERFACE_SOURCES "${sources}")
    endforeach()
    set_property(TARGET ${module} PROPERTY INTERFACE_JUCE_MODULE_PATH "${copy_root}")

    get_target_property(vst3_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    if(NOT "${copy}/${module}_VST3.cpp" IN_LIST vst3_sources)
        message(FATAL_ERROR "JUCE's VST3 wrapper target does not compile the patched copy (sources: ${vst3_sources})")
    endif()
endfunction()
