# Installation of both programs with their data, and the Debian package
# (cpack -G DEB) with the run-time packages the programs need.
include(GNUInstallDirs)

install(TARGETS pdf2word RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET pdf2word-gui)
  install(TARGETS pdf2word-gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help page where the program looks for it: ../share/malvo-pdf2word/help from its folder.
  install(FILES "${PROJECT_SOURCE_DIR}/data/help/Malvo PDF To Word 3.0 - Help.html"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/malvo-pdf2word/help)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/malvo-pdf2word.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/artwork/png/malvo-pdf2word-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME malvo-pdf2word.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/data/artwork/malvo-pdf2word.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/malvo-pdf2word
        RENAME copyright)

set(CPACK_PACKAGE_NAME "malvo-pdf2word")
set(CPACK_PACKAGE_VENDOR "Malvo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PDF to RTF and Word converter that keeps the page layout")
set(CPACK_PACKAGE_DESCRIPTION "Malvo PDF To Word turns PDF files into editable RTF and Word documents \
that keep the page layout: text with its fonts, columns, tables, drawings and pictures. It has a \
desktop program, pdf2word-gui, and a command, pdf2word.")
set(CPACK_PACKAGE_CONTACT "Malvo PDF To Word maintainers <maintainers@malvo.invalid>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "malvo-pdf2word")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://malvo.invalid/pdf2word")
# The shared libraries (Poppler, fontconfig, FreeType, Qt) are found by
# dpkg-shlibdeps; the programs the converter starts and the fonts it measures
# with are named here. LibreOffice Writer writes the Word documents; the
# recommended faces are twins of faces documents often name (Latin Modern for
# TeX's Computer Modern) and cover Arabic, Hebrew and East Asian text.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "ghostscript, fonts-liberation2, fonts-urw-base35, fonts-crosextra-carlito, fonts-crosextra-caladea, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libreoffice-writer-nogui | libreoffice-writer, xdg-utils, fonts-lmodern, fonts-hosny-amiri, fonts-noto-core, fonts-noto-cjk")
set(CPACK_GENERATOR "DEB")
include(CPack)
