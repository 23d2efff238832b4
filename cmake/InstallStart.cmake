# Run before the install writes anything: notes which of the folders that it writes into are not there yet,
# so that the uninstall removes those and no others. The folders that an earlier install made count too,
# since an install over it finds them already there.
set(tolva_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(tolva_record "${tolva_root}/${tolva_data_folder}/made-folders.txt")
set(tolva_made_folders "")
if(EXISTS "${tolva_record}")
    file(STRINGS "${tolva_record}" tolva_made_folders ENCODING UTF-8)
endif()
foreach(folder IN LISTS tolva_folders)
    set(path "${tolva_root}/${folder}")
    while(NOT IS_DIRECTORY "${path}" AND NOT path STREQUAL tolva_root)
        list(APPEND tolva_made_folders "${path}")
        cmake_path(GET path PARENT_PATH path)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES tolva_made_folders)
