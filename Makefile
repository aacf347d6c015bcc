# make run    install what it needs, build the program and its decoder, start it
# make test   install what the tests need, build the program and the tests, then
#             run every test (also sanitizer builds of the engine and of the
#             picture loader)
# make bench  install what the benchmarks need, build them, then run them
# make install   builds, then installs under PREFIX (/usr/local), staged in
#                DESTDIR when that is set
# make package   builds what the package holds, then makes the Debian package
#                build/quorvane_<version>_amd64.deb, the same bytes wherever it is built
# make fuzz   builds the fuzz target (build/fuzz); FUZZ_SECONDS=N also runs it
#
# Each installs only the Debian packages of what it does (scripts/install-deps
# with the groups it names), and the build in build/ is configured for it: the
# program alone for make run, install and package, with the tests for make
# test, with the benchmarks for make bench.
BUILD := build
PREFIX ?= /usr/local
JOBS  := $(shell nproc 2>/dev/null || echo 2)

# The time of the release, data/changelog's newest entry, for everything the
# build and the package stamp with a time (the embedded pictures, the manual
# page, the archive's members), unless the caller gives one: the same sources
# then give the same package.
SOURCE_DATE_EPOCH ?= $(shell date -u -d "$$(sed -n 's/^ -- .*>  //p' data/changelog | head -n 1)" +%s)
export SOURCE_DATE_EPOCH

.PHONY: all deps deps-test deps-bench configure configure-test configure-bench build run test test-sanitize test-sanitize-decoder bench fuzz install package clean

all: build

deps:
	@scripts/install-deps build
deps-test:
	@scripts/install-deps build test
deps-bench:
	@scripts/install-deps build bench

configure: deps
	@cmake -S . -B $(BUILD) -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
configure-test: deps-test
	@cmake -S . -B $(BUILD) -DQUORVANE_TESTS=ON -DQUORVANE_BENCH=OFF >/dev/null
configure-bench: deps-bench
	@cmake -S . -B $(BUILD) -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what it runs: the program and its picture decoder.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvane quorvane-decoder
	$(BUILD)/quorvane

# The tests read the program's English, whatever the language of whoever runs
# them; those of the translations set their own. Each run of them has a
# scratch folder of its own in the build tree (TMPDIR, XDG_RUNTIME_DIR),
# removed after it: tests/in-scratch.
IN_SCRATCH = $(CURDIR)/tests/in-scratch
test: configure-test test-sanitize test-sanitize-decoder
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE= $(IN_SCRATCH) . ctest --output-on-failure -j $(JOBS)

# The pixel copies, the numbers and the engine once more under AddressSanitizer
# and UndefinedBehaviorSanitizer: clipping arithmetic is where memory faults hide.
test-sanitize: deps-test
	@cmake -S . -B $(BUILD)/sanitize -DQUORVANE_CORE_ONLY=ON -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD)/sanitize -j $(JOBS)
	@cd $(BUILD)/sanitize && $(IN_SCRATCH) . ctest --output-on-failure -j $(JOBS)

# The picture loader and its decoder program once more under the sanitizers:
# the decoder reads hostile bytes. A report fails the run even where the
# loader turned the decoder's end into a refusal the test expected.
test-sanitize-decoder: deps-test
	@cmake -S . -B $(BUILD)/sanitize-decoder -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD)/sanitize-decoder -j $(JOBS) --target quorvane-decoder test_picture_loader
	@cd $(BUILD)/sanitize-decoder && $(IN_SCRATCH) . ctest --output-on-failure -j $(JOBS) -R '^(LoadPicture|PictureImport)\.'
	@! grep -E 'ERROR: AddressSanitizer|runtime error:' $(BUILD)/sanitize-decoder/Testing/Temporary/LastTest.log

FUZZ_SECONDS ?= 0
fuzz:
	@scripts/install-deps build fuzz
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzz-picture-header
	@if [ "$(FUZZ_SECONDS)" -gt 0 ]; then mkdir -p $(BUILD)/fuzz/corpus && \
	  $(BUILD)/fuzz/tests/platform/picture/fuzz-picture-header -max_total_time=$(FUZZ_SECONDS) $(BUILD)/fuzz/corpus; fi

# The copies and the frame beside memcpy, pixman and QPainter; then the real
# window maximised under Xvfb at 1920x1080 and 3840x2160: ticks a second and
# CPU use, also while it records; then --record's speed against real time.
bench: configure-bench
	@cmake --build $(BUILD) -j $(JOBS)
	@bench/run $(BUILD)
	@bench/tick-rate $(BUILD)
	@bench/record-speed $(BUILD)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Builds only what the package holds.
package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target package_files
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
