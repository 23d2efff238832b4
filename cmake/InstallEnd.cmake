# Run after the install has written everything: keeps the list of folders that it made, and adds them to the
# list of what it wrote, after the files and each folder after those inside it. The game's own folders are
# its own whoever made them.
file(MAKE_DIRECTORY "${tolva_root}/${tolva_data_folder}")
string(REPLACE ";" "\n" tolva_record_text "${tolva_made_folders}")
file(WRITE "${tolva_record}" "${tolva_record_text}\n")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${tolva_record}")

set(tolva_folders_to_remove ${tolva_made_folders})
foreach(own IN LISTS tolva_own_folders)
    set(path "${tolva_root}/${own}")
    file(GLOB_RECURSE inner LIST_DIRECTORIES true "${path}/*")
    foreach(entry IN LISTS inner)
        if(IS_DIRECTORY "${entry}")
            list(APPEND tolva_folders_to_remove "${entry}")
        endif()
    endforeach()
    list(APPEND tolva_folders_to_remove "${path}")
endforeach()
list(REMOVE_DUPLICATES tolva_folders_to_remove)
list(SORT tolva_folders_to_remove)
list(REVERSE tolva_folders_to_remove)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${tolva_folders_to_remove})
