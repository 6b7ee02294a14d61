# Thin front over CMake: `make run` plays the game, `make test` runs every test, the browser
# build's and the parsers' fuzzers for a short while among them, `make serve` plays it in a
# browser. All first install what the machine lacks (scripts/install-deps). `make sanitizers`
# runs every test under the address and undefined-behaviour sanitizers, `make soak` ten
# virtual hours of random play, and `make fuzz` the fuzzers for FUZZ_SECONDS each.
PRESET ?= $(if $(CI),ci,default)
FUZZ_SECONDS ?= 600

.PHONY: all deps configure build run test sanitizers soak fuzz fuzz-build clean
all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) -DKUBRA_WEB_TESTS=ON >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/kubra

test: build web fuzz-build
	ctest --preset $(PRESET)
	ctest --preset fuzz

sanitizers: deps
	@cmake --preset sanitizers >/dev/null
	@cmake --build --preset sanitizers
	ctest --preset sanitizers

soak: build
	./build/$(PRESET)/soak/kubra-soak --seeds 100 --hours 10 --out build/$(PRESET)/soak

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

fuzz: fuzz-build
	@cmake -DKUBRA_FUZZ_LONG_SECONDS=$(FUZZ_SECONDS) build/fuzz >/dev/null
	ctest --preset fuzz-long

clean:
	rm -rf build

# The browser build in build/web (emscripten), and a server on 127.0.0.1 for its site, the
# folder to deploy (build/web/site).
.PHONY: web serve
web: deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web

serve: web
	@node scripts/serve-web.mjs build/web/site $(or $(PORT),8000)
