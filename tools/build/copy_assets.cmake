# Copies the committed assets next to the game binary, leaving out the art library's folder, which
# the art generator writes there itself. Unchanged files are not copied again.
file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN "library" EXCLUDE)
