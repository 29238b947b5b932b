# Debian packages, one per program: "belvane" and "travune". The top CMakeLists puts every
# install() rule under bell/ into the belvane component and every rule under updater/ into the
# travune component, so whatever those folders install lands in its program's package.
#
# packaging/build-package.sh makes them in build/package; packaging/test-package.sh builds,
# checks, installs, runs and removes them.

if(NOT PROJECT_BUILD_GUI)
  return()
endif()

set(_packaging_src "${PROJECT_SOURCE_DIR}/packaging")
set(_packaging_out "${PROJECT_BINARY_DIR}/packaging")
set(PACKAGING_MAINTAINER "Orvessa <paket@orvessa.example>")

# What each package carries beside its program: the manual page, the AppStream metadata, the
# copyright and the changelog. Manual pages and changelogs are gzipped at build time without a
# name or a time stamp (gzip -n), so the packages do not change from build to build.
function(_packaging_add_files component program)
  set(out "${_packaging_out}/${component}")
  set(PACKAGE "${component}")
  set(MAINTAINER "${PACKAGING_MAINTAINER}")
  configure_file("${_packaging_src}/man/${program}.1" "${out}/${program}.1" @ONLY)
  configure_file("${_packaging_src}/debian/changelog.in" "${out}/changelog" @ONLY)
  configure_file("${_packaging_src}/example.orvessa.${component}.metainfo.xml"
                 "${out}/example.orvessa.${component}.metainfo.xml" @ONLY)
  set(compressed "")
  foreach(file IN ITEMS "${program}.1" changelog)
    add_custom_command(OUTPUT "${out}/${file}.gz"
                       COMMAND gzip -9 -n -f -k "${out}/${file}"
                       DEPENDS "${out}/${file}"
                       VERBATIM)
    list(APPEND compressed "${out}/${file}.gz")
  endforeach()
  add_custom_target(${component}_package_files ALL DEPENDS ${compressed})

  install(FILES "${out}/${program}.1.gz" DESTINATION share/man/man1 COMPONENT ${component})
  install(FILES "${out}/example.orvessa.${component}.metainfo.xml"
          DESTINATION share/metainfo COMPONENT ${component})
  install(FILES "${out}/changelog.gz" "${_packaging_src}/debian/copyright"
          DESTINATION share/doc/${component} COMPONENT ${component})
endfunction()

_packaging_add_files(belvane Belvane)
_packaging_add_files(travune Travune)
# The publisher's tool comes with Travune, with a manual page of its own.
configure_file("${_packaging_src}/man/travune-yayinla.1"
               "${_packaging_out}/travune/travune-yayinla.1" @ONLY)
add_custom_command(OUTPUT "${_packaging_out}/travune/travune-yayinla.1.gz"
                   COMMAND gzip -9 -n -f -k "${_packaging_out}/travune/travune-yayinla.1"
                   DEPENDS "${_packaging_out}/travune/travune-yayinla.1"
                   VERBATIM)
add_custom_target(travune_yayinla_man ALL DEPENDS "${_packaging_out}/travune/travune-yayinla.1.gz")
install(FILES "${_packaging_out}/travune/travune-yayinla.1.gz" DESTINATION share/man/man1
        COMPONENT travune)
# Travune's entry is hidden from the menus (it refuses to start on its own); it ties the
# running program to its name and icon.
install(FILES "${_packaging_src}/travune.desktop" DESTINATION share/applications COMPONENT travune)
install(FILES "${_packaging_src}/travune.svg" DESTINATION share/icons/hicolor/scalable/apps
        COMPONENT travune)

# What the packages need built; packaging/build-package.sh builds only this, not the benchmarks.
add_custom_target(package_contents)
add_dependencies(package_contents Belvane Travune travune-yayinla belvane_package_files
                 travune_package_files travune_yayinla_man)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL belvane travune)
set(CPACK_PACKAGE_VENDOR "Orvessa")
set(CPACK_PACKAGE_VERSION "${PROJECT_RELEASE_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACKAGING_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the libraries the programs link; what Qt and GStreamer load at run time
# (plugins) is named by hand. On Debian 12 the X11 platform plugin ships in libqt6gui6, the
# multimedia backends in libqt6multimedia6 and the TLS backend in libqt6network6, all linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_BELVANE_PACKAGE_NAME belvane)
set(CPACK_DEBIAN_BELVANE_PACKAGE_SECTION education)
# SQLite driver; SVG icons and pictures; GStreamer's decoders (Ogg, Vorbis, WAV, MP3), with
# libav's for AAC (M4A) and the other files libsndfile cannot read, which Qt's QAudioDecoder
# converts, and its PulseAudio output; Qt's own Turkish texts (message box buttons, the file
# dialog).
# ca-certificates: a school schedule followed over https.
set(CPACK_DEBIAN_BELVANE_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6svg6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, qt6-translations-l10n, ca-certificates")
set(CPACK_COMPONENT_BELVANE_DESCRIPTION
    "school bell that rings from a weekly schedule
Belvane rings a school's bell from a weekly schedule: for each weekday, the
times of day and which of three bell types rings, each with its own sound or
music file and play time. Minimised, it keeps ringing from the notification
area. The interface is in Turkish, and in English for a user whose locale is
English.")

set(CPACK_DEBIAN_TRAVUNE_PACKAGE_NAME travune)
set(CPACK_DEBIAN_TRAVUNE_PACKAGE_SECTION utils)
# The certificates for https update pages and downloads; Qt's own Turkish texts.
set(CPACK_DEBIAN_TRAVUNE_PACKAGE_DEPENDS "ca-certificates, qt6-translations-l10n")
set(CPACK_COMPONENT_TRAVUNE_DESCRIPTION
    "updater for a program file, from its update-information page
Travune is started by the program to update, with that program's file and
the address of its update-information page. When the page offers a newer
version, it downloads the file, verifies the publisher's signature, keeps the
old file as a numbered backup and puts the new one in its place. The
interface is in Turkish.")

include(CPack)
