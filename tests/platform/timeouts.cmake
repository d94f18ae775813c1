# Read by ctest after the discovered platform tests are added: a test that
# would run for ages on a fault gets a limit, so that it fails instead.
set_tests_properties(FindFirst.ManyStarPatternsStayPolynomial PROPERTIES TIMEOUT 60)
