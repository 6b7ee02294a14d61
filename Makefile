# Thin front over CMake: `make run` plays the game, `make test` runs every test, the browser
# build's and the parsers' fuzzers for a short while among them, `make serve` plays it in a
# browser. Each first installs what it needs and the machine lacks, and only that
# (scripts/install-deps and its groups): `make run` the game's build alone (`make game` builds
# it without starting it), `make test` every group. `make sanitizers` runs every test under the
# address and undefined-behaviour sanitizers, `make soak` ten virtual hours of random play, and
# `make fuzz` the fuzzers for FUZZ_SECONDS each. `make package` builds the Debian package, `make
# windows` the game for Windows and its zip, `make site` the browser page's folder as a zip, and
# `make release` every file of a release, all into build/release; `make test` tests the package
# and runs the Windows build's tests under Wine.
PRESET ?= $(if $(CI),ci,default)
FUZZ_SECONDS ?= 600

.PHONY: all game configure build run test sanitizers soak fuzz fuzz-build clean
all: build

# The game alone, in a tree of its own without the tests: all that a player needs to build.
game:
	@scripts/install-deps game
	@cmake --preset game >/dev/null
	@cmake --build --preset game $(QUIET)

run: game
	./build/game/kubra

configure:
	@scripts/install-deps game test
	@cmake --preset $(PRESET) -DKUBRA_WEB_TESTS=ON -DKUBRA_PACKAGE_TESTS=ON \
	    -DKUBRA_WINDOWS_TESTS=ON >/dev/null

build: configure
	@cmake --build --preset $(PRESET) $(QUIET)

# A passing run says little: each build only its warnings, each test run its summary (every
# line is in build/test-logs); a failing one says what failed and why.
test: QUIET = -- --quiet
test: build web fuzz-build package windows
	@scripts/run-ctest $(PRESET)
	@scripts/run-ctest fuzz
	@scripts/run-ctest windows

sanitizers: QUIET = -- --quiet
sanitizers:
	@scripts/install-deps game test
	@cmake --preset sanitizers >/dev/null
	@cmake --build --preset sanitizers $(QUIET)
	@scripts/run-ctest sanitizers

soak: build
	./build/$(PRESET)/soak/kubra-soak --seeds 100 --hours 10 --out build/$(PRESET)/soak

fuzz-build:
	@scripts/install-deps game fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz $(QUIET)

fuzz: fuzz-build
	@cmake -DKUBRA_FUZZ_LONG_SECONDS=$(FUZZ_SECONDS) build/fuzz >/dev/null
	ctest --preset fuzz-long

clean:
	rm -rf build

# The browser build in build/web (emscripten), and a server on 127.0.0.1 for its site, the
# folder to deploy (build/web/site).
.PHONY: web serve
web:
	@scripts/install-deps game web
	@cmake --preset web >/dev/null
	@cmake --build --preset web $(QUIET)

serve: web
	@node scripts/serve-web.mjs build/web/site $(or $(PORT),8000)

# The release's files, each artefact's target putting its own into build/release, and their
# SHA256SUMS. An artefact joins the release as one more name in release_artefacts.
release_artefacts := package windows site
.PHONY: package release
package:
	@scripts/install-deps game package
	@cmake --preset package >/dev/null
	@cmake --build --preset package $(QUIET)
	@rm -f build/package/*.deb
	@cpack --preset package >/dev/null
	@mkdir -p build/release
	@cp build/package/*.deb build/release/
	@echo "package: build/release/$$(cd build/package && ls *.deb)"

release:
	@rm -rf build/release
	@$(MAKE) --no-print-directory $(release_artefacts)
	@cd build/release && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | sort \
	    | xargs sha256sum > SHA256SUMS
	@cat build/release/SHA256SUMS

# The Windows build in build/windows (mingw-w64; SDL2 and GoogleTest built into it once) and
# its zip in build/release. The native build comes first: its kubra-write-icon writes
# kubra.exe's icon.
.PHONY: windows site
windows: build
	@scripts/install-deps windows
	@cmake --preset windows -DKUBRA_NATIVE_DIR=$(CURDIR)/build/$(PRESET) >/dev/null
	@cmake --build --preset windows --target all windows_zip $(QUIET)

# The browser page's site folder, zipped, in build/release.
site: web
	@cmake --build --preset web --target site_zip
