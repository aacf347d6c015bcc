# make run    install what is missing, build, start the program
# make test   the same, then every test (also a sanitizer build of the engine)
# make bench  the same, then the benchmarks
# make install   builds, then installs under PREFIX (/usr/local), staged in
#                DESTDIR when that is set
# make package   builds, then makes the Debian package build/quorvane_<version>_amd64.deb
# make fuzz   builds the fuzz target (build/fuzz); FUZZ_SECONDS=N also runs it
BUILD := build
PREFIX ?= /usr/local
JOBS  := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test test-sanitize test-sanitize-decoder bench fuzz install package clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DQUORVANE_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quorvane

# The tests read the program's English, whatever the language of whoever runs
# them; those of the translations set their own.
test: build test-sanitize test-sanitize-decoder
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE= ctest --output-on-failure -j $(JOBS)

# The pixel copies, the numbers and the engine once more under AddressSanitizer
# and UndefinedBehaviorSanitizer: clipping arithmetic is where memory faults hide.
test-sanitize: deps
	@cmake -S . -B $(BUILD)/sanitize -DQUORVANE_CORE_ONLY=ON -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD)/sanitize -j $(JOBS)
	@cd $(BUILD)/sanitize && ctest --output-on-failure -j $(JOBS)

# The picture loader and its decoder program once more under the sanitizers:
# the decoder reads hostile bytes. A report fails the run even where the
# loader turned the decoder's end into a refusal the test expected.
test-sanitize-decoder: deps
	@cmake -S . -B $(BUILD)/sanitize-decoder -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD)/sanitize-decoder -j $(JOBS) --target quorvane-decoder test_picture_loader
	@cd $(BUILD)/sanitize-decoder && ctest --output-on-failure -j $(JOBS) -R '^(LoadPicture|PictureImport)\.'
	@! grep -E 'ERROR: AddressSanitizer|runtime error:' $(BUILD)/sanitize-decoder/Testing/Temporary/LastTest.log

FUZZ_SECONDS ?= 0
fuzz: deps
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzz-picture-header
	@if [ "$(FUZZ_SECONDS)" -gt 0 ]; then mkdir -p $(BUILD)/fuzz/corpus && \
	  $(BUILD)/fuzz/tests/platform/qt/fuzz-picture-header -max_total_time=$(FUZZ_SECONDS) $(BUILD)/fuzz/corpus; fi

# The copies and the frame beside memcpy, pixman and QPainter; then the real
# window maximised under Xvfb at 1920x1080 and 3840x2160: ticks a second and
# CPU use.
bench: build
	@bench/run $(BUILD)
	@bench/tick-rate $(BUILD)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
