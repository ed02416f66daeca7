# Two entry points: `make run` plays the game, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# WERROR=ON turns every warning into an error (CI builds that way).
WERROR ?= OFF
# Where `make install` puts the game; DESTDIR stages it elsewhere (for packaging).
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: deps configure build run test sanitize fuzz bench assets storyboards clean install uninstall \
	package format format-check tidy web web-serve

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DMIREL_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# A window when a display is available; otherwise the built-in player plays 60 s of virtual
# time headless (the title, the tutorial, the street), leaving screenshots and a report in out/.
run: build
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
		$(BUILD)/mirel; \
	else \
		mkdir -p out && $(BUILD)/mirel --headless --autoplay --seconds 60 --data-dir out/data \
			--screenshot-every 3 out/shots --screenshot out/last.png --report out/report.json \
			&& echo "headless run done: see out/"; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ -f $(WEB_OUT)/mirel.wasm ]; then $(MAKE) --no-print-directory web-test; fi

# The game in a browser: the libraries from Debian's sources once into build-web/, the game into
# out/web/; `make web-serve` serves it on 127.0.0.1 (WEB_PORT) with cross-origin isolation.
WEB_BUILD ?= build-web
WEB_OUT ?= out/web
WEB_PORT ?= 8027
web: build
	@bash scripts/web/install-deps.sh
	@JOBS=$(JOBS) bash scripts/web/build.sh $(abspath $(WEB_BUILD)) $(abspath $(BUILD))/resources/db/mirel.db $(abspath $(WEB_OUT))

web-serve:
	@python3 scripts/web/serve.py $(WEB_OUT) $(WEB_PORT)

# Plays the web build in Debian's chromium (headless), against headless frames of the desktop build.
web-test:
	@bash scripts/web/install-deps.sh
	@node tests/web/play.mjs --page $(WEB_OUT) --mirel $(BUILD)/mirel

# The whole suite again under ASan and UBSan, in a build directory of its own.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/tests/ubsan.supp
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="-O1 -g1" \
		-DCMAKE_CXX_FLAGS="-O1 -g1" -DMIREL_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS under libFuzzer (clang), growing its corpus in
# tests/fuzz/corpus/; a crash is left in out/fuzz/ to be added to the corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

bench: build
	@for b in $$(find $(BUILD)/bench -type f -name '*_bench' -perm -u+x | sort); do echo "== $$b"; $$b; done

# A contact sheet of every shipped story script: out/storyboards/<name>.png (and <name>-2.png, ...).
storyboards: build
	@mkdir -p out/storyboards
	@for s in resources/script/*.gsf; do n=$$(basename $$s .gsf); \
		$(BUILD)/mirel --headless --storyboard $$n out/storyboards/$$n.png --data-dir out/storyboards/.data \
			2>out/storyboards/.log || { cat out/storyboards/.log; echo "no storyboard of $$n"; exit 1; }; \
	done; rm -rf out/storyboards/.log out/storyboards/.data; echo "storyboards in out/storyboards/"

# Regenerates the committed art, fonts and sounds (needs the generators' Debian packages).
assets:
	@bash assets/generate.sh

# What was installed is listed apart from CMake's own manifest (which leaves DESTDIR out), so
# that uninstall removes exactly what the last `make install` put there.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt

uninstall:
	@bash scripts/uninstall.sh $(BUILD)/installed-files.txt

# A Debian package of the same files, under /usr: $(BUILD)/mirel_<version>_<arch>.deb.
package: build
	@cd $(BUILD) && cpack -G DEB

# The committed .clang-format and .clang-tidy, with the clang tools the install script pins.
CLANG_FORMAT ?= clang-format-14
CLANG_TIDY ?= run-clang-tidy-14
FORMATTED = git ls-files -- '*.cpp' '*.h' ':!:tests/fuzz/corpus/**'
format: deps
	@$(FORMATTED) | xargs $(CLANG_FORMAT) -i
format-check: deps
	@$(FORMATTED) | xargs $(CLANG_FORMAT) --dry-run --Werror
tidy: configure
	@$(CLANG_TIDY) -quiet -j $(JOBS) -p $(BUILD) '/(engine|src|host|tools)/.*\.cpp$$'

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) out
