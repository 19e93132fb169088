# Packing asset bundles at build time with ombrel-pack (tools/packer).
#
#   ombrel_pack_bundles(TARGET <name> SOURCE <dir> OUTPUT <dir>
#                       [DEPENDENCIES <file>] [MAIN <name>])
#
# Adds the target <name> (built by default) that packs SOURCE (one sub-folder
# per bundle, optional SOURCE/dependencies.json) into OUTPUT: one file per
# bundle plus the main bundle ("assetbundles" unless MAIN names another) with
# the manifest. It runs again whenever a file below SOURCE, the dependency file
# or the packer changes, and when a file below SOURCE is added, deleted or
# renamed; files that come out the same are not rewritten. Other targets that
# need the bundles add a dependency on <name>. Relative paths are taken from
# the calling CMakeLists.txt's source folder (SOURCE, DEPENDENCIES) and binary
# folder (OUTPUT).
#
#   ombrel_pack_bundles(TARGET sample_bundles
#                       SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/bundles
#                       OUTPUT ${CMAKE_BINARY_DIR}/content/StreamingAssets/assetbundles)
include_guard(GLOBAL)

function(ombrel_pack_bundles)
  cmake_parse_arguments(ARG "" "TARGET;SOURCE;OUTPUT;DEPENDENCIES;MAIN" "" ${ARGN})
  foreach(required TARGET SOURCE OUTPUT)
    if(NOT ARG_${required})
      message(FATAL_ERROR "ombrel_pack_bundles: ${required} is required")
    endif()
  endforeach()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ombrel_pack_bundles: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(source "${ARG_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  if(NOT IS_DIRECTORY "${source}")
    message(FATAL_ERROR "ombrel_pack_bundles: ${source} is not a folder")
  endif()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS "${source}/*")
  set(options "")
  if(ARG_DEPENDENCIES)
    get_filename_component(deps "${ARG_DEPENDENCIES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND options --dependencies "${deps}")
    list(APPEND inputs "${deps}")
  endif()
  if(ARG_MAIN)
    list(APPEND options --main "${ARG_MAIN}")
  endif()
  # The input list as a file, rewritten only when the list changes: a deleted
  # or renamed file leaves no input newer than the stamp, but the list file is.
  # (CONFIGURE_DEPENDS re-runs this at build time when the folder's files change.)
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.inputs")
  string(JOIN "\n" list_text ${inputs})
  set(old_text "")
  if(EXISTS "${listed}")
    file(READ "${listed}" old_text)
  endif()
  if(NOT old_text STREQUAL list_text OR NOT EXISTS "${listed}")
    file(WRITE "${listed}" "${list_text}")
  endif()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.packed")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ombrel-pack --quiet ${options} "${source}" "${output}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ombrel-pack ${inputs} "${listed}"
    COMMENT "Packing asset bundles of ${source}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS "${stamp}")
endfunction()
