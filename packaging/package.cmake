# The Debian packages, made by CPack from the install rules' components:
#   cpack -G DEB        in a build folder, or the build's "package" target.
#
#   libtqzip1       the shared library libtqzip.so.1          (library)
#   libtqzip-dev    header, static library, tqzip.pc, CMake package (development)
#   tqunzip         the extractor and its man page            (tqunzip)
#   zelk            the reader, its launcher, archive, desktop entry (reader)
#   python3-tqzip   the Python module over libtqzip.so.1      (python)
#
# Installed under /usr. dpkg-shlibdeps (from dpkg-dev) works out the
# libraries' packages from the programs and the library themselves; the
# dependencies between these packages are written out, with the same version.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelk)
set(CPACK_PACKAGE_VENDOR "The zelk team")
set(CPACK_PACKAGE_CONTACT "The zelk team")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library development tqunzip python)
if(ZELK_GUI)
  list(APPEND CPACK_COMPONENTS_ALL reader)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(version ${PROJECT_VERSION})

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libtqzip1)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# A shlibs file for the package that holds a shared library (libtqzip1
# alone), so that packages built against it depend on it: this version or
# a later one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
  "extractor of PKZIP 1.x era ZIP archives (shared library)
libtqzip reads ZIP archives and their entries through a C API: the methods
of the PKZIP 1.x era (stored, shrunk, reduced and imploded) and the later
ones (deflate, bzip2, LZMA, Zstandard, xz), each entry's CRC-32 checked.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtqzip-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The static library needs the compression libraries' own -dev packages.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libtqzip1 (= ${version}), zlib1g-dev, libbz2-dev, liblzma-dev, libzstd-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "extractor of PKZIP 1.x era ZIP archives (development files)
The header tqzip/tqzip.h, the static library libtqzip.a, the pkg-config
file tqzip.pc and the CMake package of libtqzip (find_package(tqzip)).")

set(CPACK_DEBIAN_TQUNZIP_PACKAGE_NAME tqunzip)
set(CPACK_DEBIAN_TQUNZIP_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TQUNZIP_DESCRIPTION
  "extractor of PKZIP 1.x era ZIP archives
tqunzip lists, tests and extracts ZIP archives. It decodes every method of
the PKZIP 1.x era (stored, shrunk, reduced and imploded) as well as
deflated, bzip2, LZMA, Zstandard and xz entries, and checks each entry's
CRC-32.")

set(CPACK_DEBIAN_READER_PACKAGE_NAME zelk)
# Not a library dependency, so dpkg-shlibdeps cannot see it: the window's
# fonts are matched to the Liberation fonts.
set(CPACK_DEBIAN_READER_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_READER_DESCRIPTION
  "New Testament reader
zelk shows the 27 books of the New Testament in one window: the list of
books on the left, the chosen book's text on the right.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-tqzip)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "libtqzip1 (= ${version}), python3")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
  "extractor of PKZIP 1.x era ZIP archives (Python module)
The module tqzip reads ZIP archives through libtqzip with the reading side
of zipfile's interface, so that a script switches by its import alone:
import tqzip as zipfile.")

include(CPack)
