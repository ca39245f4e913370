# The Debian package (make package): CPack's DEB generator over the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quarnel)
set(CPACK_PACKAGE_CONTACT "Quarnel <contact@quarnel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "composition, improvisation and harmony aid for chord grids")
# Debian's long description, under the summary: lines kept under 80 columns, an empty line
# between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [=[
Quarnel helps musicians who think in chord symbols to compose, improvise
and understand harmony. A chord progression is typed into a composition
grid: positions, a key, a chord and a scale on each line. Every line is
analysed against its key: the degree, the chord notes, the enrichments the
key offers, the notes borrowed from other keys and the scales that fit.
Searches, entry dialogs, sequence editors, a listening bar played through
FluidSynth, MIDI and CSV exports stand around the grid. The interface is
in French.

The package also holds quarnel-cli, the same analysis on the command line,
answering JSON.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quarnel.org/)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries come from the binaries (dpkg-shlibdeps); Qt's platform plugins are loaded at run
# time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Without a General MIDI SoundFont the program is silent but works; Qt's French dialogs come
# from the translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm, qt6-translations-l10n")
include(CPack)
