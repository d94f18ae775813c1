# The Debian package, made by CPack from the install rules:
#   cpack -G DEB        in a build folder, or the build's "package" target.
# Installed under /usr, it holds both programs; dpkg-shlibdeps (from
# dpkg-dev) works out the libraries' packages from the programs themselves.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelk)
set(CPACK_PACKAGE_VENDOR "The zelk team")
set(CPACK_PACKAGE_CONTACT "The zelk team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "New Testament reader, and an extractor of PKZIP 1.x archives")
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "zelk shows the 27 books of the New Testament in one window: the list of
books on the left, the chosen book's text on the right.
.
tqunzip lists, tests and extracts ZIP archives. It decodes every method of
the PKZIP 1.x era (stored, shrunk, reduced and imploded) as well as
deflated entries, and checks each entry's CRC-32.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a library dependency, so dpkg-shlibdeps cannot see it: the window's
# fonts are matched to the Liberation fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_STRIP_FILES ON)

include(CPack)
