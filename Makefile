# make run    install what is missing, build, start the program
# make test   the same, then every test (also a sanitizer build of the engine)
# make bench  the same, then the benchmarks
# make install   builds, then installs under PREFIX (/usr/local), staged in
#                DESTDIR when that is set
# make package   builds, then makes the Debian package build/quorvane_<version>_amd64.deb
BUILD := build
PREFIX ?= /usr/local
JOBS  := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test test-sanitize bench install package clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DQUORVANE_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quorvane

test: build test-sanitize
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The pixel copies, the numbers and the engine once more under AddressSanitizer
# and UndefinedBehaviorSanitizer: clipping arithmetic is where memory faults hide.
test-sanitize: deps
	@cmake -S . -B $(BUILD)/sanitize -DQUORVANE_CORE_ONLY=ON -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD)/sanitize -j $(JOBS)
	@cd $(BUILD)/sanitize && ctest --output-on-failure -j $(JOBS)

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
