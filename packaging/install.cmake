# Install rules: the same tree for `cmake --install` (make install, with DESTDIR) and for CPack.
include(GNUInstallDirs)

set(QUARNEL_APP_ID org.quarnel.Quarnel)
set(quarnel_genere ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${quarnel_genere})

# Debian wants manual pages and the changelog compressed, without a timestamp, so that two
# builds of one source give the same package.
find_program(QUARNEL_GZIP gzip REQUIRED)
function(quarnel_gzip source sortie)
  add_custom_command(OUTPUT ${sortie}
    COMMAND ${QUARNEL_GZIP} -9 -n -c ${source} > ${sortie}
    DEPENDS ${source} VERBATIM)
endfunction()

set(quarnel_fichiers_generes)
foreach(page IN ITEMS quarnel-cli quarnel)
  if(page STREQUAL "quarnel" AND NOT TARGET quarnel)
    continue()
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${page}.1.in ${quarnel_genere}/${page}.1 @ONLY)
  quarnel_gzip(${quarnel_genere}/${page}.1 ${quarnel_genere}/${page}.1.gz)
  list(APPEND quarnel_fichiers_generes ${quarnel_genere}/${page}.1.gz)
  install(FILES ${quarnel_genere}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
quarnel_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${quarnel_genere}/changelog.gz)
list(APPEND quarnel_fichiers_generes ${quarnel_genere}/changelog.gz)

if(TARGET quarnel-cli)
  install(TARGETS quarnel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(TARGET quarnel)
  install(TARGETS quarnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/${QUARNEL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${PROJECT_SOURCE_DIR}/data/${QUARNEL_APP_ID}.metainfo.xml.in
    ${quarnel_genere}/${QUARNEL_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${quarnel_genere}/${QUARNEL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/data/${QUARNEL_APP_ID}.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${QUARNEL_APP_ID}.xml)

  # The SVG is the one drawing; the PNGs for menus that do not scale SVG are rendered from it at
  # build time, so they can never drift from it.
  set(icone ${PROJECT_SOURCE_DIR}/data/icons/${QUARNEL_APP_ID}.svg)
  install(FILES ${icone} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  find_program(QUARNEL_RSVG_CONVERT rsvg-convert REQUIRED)
  foreach(taille IN ITEMS 48 128)
    set(png ${quarnel_genere}/icons/${taille}/${QUARNEL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${quarnel_genere}/icons/${taille}
      COMMAND ${QUARNEL_RSVG_CONVERT} -w ${taille} -h ${taille} -o ${png} ${icone}
      DEPENDS ${icone} VERBATIM)
    list(APPEND quarnel_fichiers_generes ${png})
    install(FILES ${png}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps)
  endforeach()
endif()

add_custom_target(quarnel_fichiers_installes ALL DEPENDS ${quarnel_fichiers_generes})

file(GLOB quarnel_exemples ${PROJECT_SOURCE_DIR}/examples/*.zic2)
install(FILES ${quarnel_exemples} DESTINATION ${CMAKE_INSTALL_DATADIR}/quarnel/examples)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${quarnel_genere}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
