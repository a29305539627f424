# The installed program and the Debian package, checked in a temp folder of their own
# (packaging_test.sh). Both run the build tree's install scripts, which rewrite
# build/install_manifest.txt: the lock keeps them from doing it at the same time.
set(velmora_packaging_test ${CMAKE_CURRENT_LIST_DIR}/packaging_test.sh)
foreach(mode install deb)
  add_test(NAME packaging.${mode}
    COMMAND bash ${velmora_packaging_test} ${mode} ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${VELMORA_APP_ID}
            ${VELMORA_INSTALL_GAMESDIR} ${CMAKE_INSTALL_DATADIR} ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_MANDIR}
            ${PROJECT_VERSION} ${VELMORA_HARDENED})
  set_tests_properties(packaging.${mode} PROPERTIES LABELS packaging TIMEOUT 300
    RESOURCE_LOCK velmora_install_manifest ENVIRONMENT "TZ=UTC;SDL_AUDIODRIVER=dummy")
endforeach()
